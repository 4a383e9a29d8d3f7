// When a window left to choose draws in software, and the spellings the
// command line takes.
#include <gtest/gtest.h>

#include "engine/platform/renderer_choice.h"

namespace vt {
namespace {

TEST(RendererChoiceTest, SoftwareOnlyWhereOpenGLCouldOnlyBeARasteriser) {
  struct Case {
    const char* what;
    GraphicsFacts facts;
    bool software;
  };
  const Case cases[] = {
      {"a desktop with a GPU", {true, true, "", ""}, false},
      {"a desktop without a GPU device", {true, false, "", ""}, true},
      {"Mesa told to draw in software", {true, true, "1", ""}, true},
      {"Mesa told no such thing", {true, true, "0", ""}, false},
      {"Mesa's LLVM rasteriser chosen", {true, true, "", "llvmpipe"}, true},
      {"another Gallium driver chosen", {true, true, "", "zink"}, false},
      // Phones and other systems always have their GPU driver.
      {"not desktop Linux", {false, false, "1", "llvmpipe"}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(!SoftwareReason(c.facts).empty(), c.software) << c.what;
}

TEST(RendererChoiceTest, ParsesTheThreeChoicesOnly) {
  EXPECT_EQ(ParseRendererChoice("auto"), RendererChoice::Auto);
  EXPECT_EQ(ParseRendererChoice("gpu"), RendererChoice::Gpu);
  EXPECT_EQ(ParseRendererChoice("software"), RendererChoice::Software);
  EXPECT_EQ(ParseRendererChoice("GPU"), std::nullopt);
  EXPECT_EQ(ParseRendererChoice(""), std::nullopt);
}

}  // namespace
}  // namespace vt
