// The lobby views' shared look (see lobby_look.h).
#include "game/lobby/lobby_look.h"

#include "game/flow/game_data_ref.h"

namespace LobbyLook {

namespace {

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  // The search resumes after the inserted text, so a replacement that contained the searched text
  // could not loop forever.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

std::string Tag(vt::Color c) { return "<color=#" + Const::ToHex(c) + ">"; }

}  // namespace

std::string OnPaper(std::string richText) {
  // Only tags spelled exactly as Tag writes them are matched; other colours and other spellings
  // pass through unchanged.
  ReplaceAll(richText, Tag(Const::UNI_RED), Tag(kShortRed));
  ReplaceAll(richText, Tag(Const::UNI_DARK_GREEN), Tag(kGainGreen));
  return richText;
}

vt::Color RarityColor(int32_t rarity) {
  const GameDataRef* ref = GameDataRef::Instance();
  return ref ? ref->RarityColor(rarity) : vt::Color::white();
}

}  // namespace LobbyLook
