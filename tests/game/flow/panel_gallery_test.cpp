// The gallery's entry table, which later work grows one line at a time: each
// button needs a text key the exporter guarantees in both languages, and a
// name of its own (two buttons of one name would bind the first twice and
// leave the second dead).
#include "game/flow/panel_gallery.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>

#include "game/config/required_text_keys.h"

namespace {

TEST(PanelGalleryTest, EveryEntryHasItsOwnButtonAndARequiredTextKey) {
  const std::set<std::string_view> required(std::begin(kRequiredTextKeys), std::end(kRequiredTextKeys));
  std::set<std::string> names;
  for (const PanelGallery::Entry& entry : PanelGallery::Entries()) {
    SCOPED_TRACE(entry.name);
    EXPECT_TRUE(names.insert(entry.name).second) << "two buttons of one name";
    EXPECT_TRUE(required.count(entry.textKey)) << "add \"" << entry.textKey << "\" to required_text_keys.h";
    EXPECT_NE(entry.open, nullptr);
  }
  EXPECT_GE(names.size(), 4u) << "settings, warning, ad offer and notice at least";
}

}  // namespace
