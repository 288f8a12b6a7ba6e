// What the game tells the player's aids beyond the picture: the desktop's speech service
// reading aloud, and the clipboard for dictionary tools and screen readers. Texts are UTF-8.
//
// The scripts say when a message starts to appear and when it has appeared whole, and which
// choices a menu offers; the screens say which screen opened and which item the keyboard's
// cursor is on. What is done with it (nothing, speech, the clipboard) is the aids' choice.
#ifndef TAMIRU_SCRIPT_NARRATION_H_
#define TAMIRU_SCRIPT_NARRATION_H_

#include <string>
#include <string_view>
#include <vector>

namespace tamiru {

class Narration {
 public:
  virtual ~Narration() = default;

  // A message starts to appear (the speaker's line first, as the script wrote it).
  virtual void MessageStarted(std::string_view text) = 0;
  // The message's text has all appeared.
  virtual void MessageFinished(std::string_view text) = 0;
  // A choice menu opened with these choices, top first.
  virtual void ChoicesOpened(const std::vector<std::string>& choices) = 0;
  // A screen opened (its name as the player knows it).
  virtual void ScreenOpened(std::string_view name) = 0;
  // The keyboard's cursor came onto an item: a choice, a menu row, a slot, a setting with its
  // value, a button.
  virtual void Pointed(std::string_view item) = 0;
  // A box came up (its caption and text).
  virtual void BoxShown(std::string_view caption, std::string_view text) = 0;
};

// Aids that are not there: everything told is dropped (tools, tests, benchmarks).
class NoNarration final : public Narration {
 public:
  void MessageStarted(std::string_view) override {}
  void MessageFinished(std::string_view) override {}
  void ChoicesOpened(const std::vector<std::string>&) override {}
  void ScreenOpened(std::string_view) override {}
  void Pointed(std::string_view) override {}
  void BoxShown(std::string_view, std::string_view) override {}
};

}  // namespace tamiru

#endif  // TAMIRU_SCRIPT_NARRATION_H_
