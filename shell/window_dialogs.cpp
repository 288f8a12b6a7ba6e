/*
 * Shows the program's message boxes inside its own window, and falls back to the system dialogs
 * when it cannot. Inform and AskYesNo call Run. Run converts the text to Shift-JIS, has LayOutBox
 * fix every rectangle and wrapped line once, and then loops: Draw paints the scene, the panel and
 * a panel-sized text texture, and Handle sorts each window event into key or mouse handling. These
 * share the per-box state of selection, held button and pressed keys. Run resets that state before
 * each box, and the state only marks the box for redrawing or yields the chosen button's index.
 */
#include "shell/window_dialogs.h"

#include <algorithm>
#include <utility>

#include "platform/text_encoding.h"

namespace tamiru {
namespace {

// The layout works on this fixed picture size, not on the window's size, and Draw dims the whole
// of it.
constexpr int kPictureWidth = 800;
constexpr int kPictureHeight = 600;

// The box's measures, in picture pixels.
constexpr int kMinPanelWidth = 380;
constexpr int kMaxPanelWidth = 640;
constexpr int kScreenMargin = 24;   // the least room left around the panel
constexpr int kSidePadding = 32;    // between the panel's sides and its text
constexpr int kCaptionPadding = 9;  // above and below the caption in its bar
constexpr int kCaptionIndent = 18;
constexpr int kTextGap = 26;        // between the caption bar, the text and the buttons
constexpr int kMinTextHeight = 52;  // a one-line text still gets a panel of some height
constexpr int kLineGap = 7;
constexpr int kButtonMinWidth = 124;
constexpr int kButtonPaddingX = 24;
constexpr int kButtonPaddingY = 9;
constexpr int kButtonGap = 32;
constexpr int kBottomPadding = 22;
constexpr int kBorder = 2;
constexpr int kShadowOffset = 6;
// How long to wait before drawing again after the device could not show the box.
constexpr int kRetryMs = 100;

// The colours: a night-blue panel with pale gold lines over the dimmed scene.
constexpr Argb kDim = 0x9A000008u;
constexpr Argb kShadow = 0x70000000u;
constexpr Argb kPanel = 0xF21C2140u;
constexpr Argb kGold = 0xFFE6D7AEu;
constexpr Argb kText = 0xFFF4F1EAu;
constexpr Argb kCaptionText = 0xFFFFFFFFu;
constexpr Argb kButton = 0xFF2B3156u;
constexpr Argb kButtonBorder = 0xFF6F7599u;
constexpr Argb kButtonLabel = 0xFFD9DBE8u;
constexpr Argb kSelected = 0xFFE9DCB8u;
constexpr Argb kSelectedBorder = 0xFFFFF7E0u;
constexpr Argb kHeld = 0xFFC8B88Du;
constexpr Argb kSelectedLabel = 0xFF1B2040u;

// The caption bar says what kind of box it is by its colour.
Argb CaptionColour(DialogIcon icon) {
  switch (icon) {
    case DialogIcon::kError:
      return 0xFF7E2F45u;
    case DialogIcon::kWarning:
      return 0xFF80642Cu;
    case DialogIcon::kInformation:
      return 0xFF2C6470u;
    case DialogIcon::kQuestion:
      return 0xFF394B86u;
    case DialogIcon::kNone:
      break;
  }
  // kNone and any value outside the enum get this neutral bar colour.
  return 0xFF474C66u;
}

// Marks that may not begin a line: they stay at the end of the line before, past its width.
constexpr std::string_view kClosingMarks =
    "、。，．・：；？！ー）］｝」』】〉》ぁぃぅぇぉっゃゅょァィゥェォッャュョ";
constexpr std::string_view kLatinClosingMarks = ")]},.!?:;";

// A single-byte character is checked against the Latin set. A two-byte one is converted to UTF-8
// and searched for in kClosingMarks.
bool IsClosingMark(std::string_view sjisCharacter) {
  if (sjisCharacter.size() == 1)
    return kLatinClosingMarks.find(sjisCharacter[0]) != std::string_view::npos;
  return kClosingMarks.find(ShiftJisToUtf8(sjisCharacter)) != std::string_view::npos;
}

// The length in bytes of the Shift-JIS character at `at`.
size_t CharacterLength(std::string_view text, size_t at) {
  // A lead byte in the last position counts as one byte, so the read never runs past the end of
  // the text.
  return IsShiftJisLeadByte(static_cast<unsigned char>(text[at])) && at + 1 < text.size() ? 2 : 1;
}

// Only ASCII spaces are removed; a text of nothing but spaces gives an empty string.
std::string TrimSpaces(std::string_view text) {
  size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos)
    return {};
  size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

// Cuts one paragraph (no line feeds) into lines of at most `maxWidth` pixels. A line is broken
// before the character that does not fit; inside a Latin word the break moves back to the last
// space or Japanese character, so words stay whole when they can.
void WrapParagraph(TextRenderer& renderer,
                   int32_t font,
                   std::string_view text,
                   int maxWidth,
                   std::vector<std::string>* lines) {
  std::string line;
  int width = 0;
  size_t breakAt = 0;  // where a Latin word that runs over may be moved down from; 0 none
  for (size_t i = 0; i < text.size();) {
    size_t length = CharacterLength(text, i);
    std::string_view character = text.substr(i, length);
    i += length;
    int advance = renderer.Extent(font, character).cx;
    // A closing mark that does not fit is still added to the line, so it never starts the next
    // one; a character that overflows an empty line is also kept.
    if (width + advance > maxWidth && !line.empty() && !IsClosingMark(character)) {
      std::string rest;
      // Only a single-byte character that is not a space moves the tail of its word down. Example:
      // "hello world" overflowing at the second 'l' has breakAt 6, so "wor" moves to the next line
      // and "hello" stays.
      if (length == 1 && character != " " && breakAt > 0) {
        rest = line.substr(breakAt);
        line.resize(breakAt);
      }
      // The width is measured again from the carried tail rather than kept as a sum, because the
      // tail's width is not known separately.
      lines->push_back(TrimSpaces(line));
      line = TrimSpaces(rest);
      width = renderer.Extent(font, line).cx;
      breakAt = 0;
      // A space that would start the new line is dropped.
      if (line.empty() && character == " ")
        continue;
    }
    line += character;
    width += advance;
    // A break may fall after any two-byte character or space, so breakAt records the line's length
    // at that point.
    if (length == 2 || character == " ")
      breakAt = line.size();
  }
  // Even an empty paragraph adds one line, so blank lines in the text stay as gaps.
  lines->push_back(TrimSpaces(line));
}

// Ends `line` with an ellipsis, dropping characters from its end until it fits `maxWidth`.
std::string WithEllipsis(TextRenderer& renderer, int32_t font, std::string line, int maxWidth) {
  const std::string ellipsis = Utf8ToShiftJis("…");
  for (;;) {
    std::string shown = line + ellipsis;
    // An empty line returns the bare ellipsis even if that is too wide, which ends the loop.
    if (line.empty() || renderer.Extent(font, shown).cx <= maxWidth)
      return shown;
    // Shift-JIS cannot be walked backwards reliably, so the start of the last character is found
    // by stepping forward from the beginning.
    size_t last = 0;
    for (size_t i = 0; i < line.size(); i += CharacterLength(line, i))
      last = i;
    line.resize(last);
  }
}

int FontHeight(TextRenderer& renderer, int32_t font) {
  return renderer.Fonts().Metrics(font).height;
}

}  // namespace

QuadVertex Corner(int x, int y, float u, float v) {
  return {static_cast<float>(x), static_cast<float>(y), u, v};
}

// The corners go top-left, top-right, bottom-left, bottom-right, with texture coordinates 0 to 1
// so the whole texture is stretched over the rectangle.
Quad RectQuad(const BoxRect& rect) {
  const int right = rect.x + rect.width;
  const int bottom = rect.y + rect.height;
  return {Corner(rect.x, rect.y, 0, 0), Corner(right, rect.y, 1, 0), Corner(rect.x, bottom, 0, 1),
          Corner(right, bottom, 1, 1)};
}

BoxLayout LayOutBox(TextRenderer& renderer,
                    const BoxFonts& fonts,
                    std::string_view caption,
                    std::string_view text,
                    const std::vector<std::string>& labels) {
  BoxLayout layout;
  layout.caption = std::string(caption);
  layout.labels = labels;
  const int textHeight = FontHeight(renderer, fonts.text);
  const int captionBarHeight = FontHeight(renderer, fonts.caption) + 2 * kCaptionPadding;
  const int buttonHeight = FontHeight(renderer, fonts.button) + 2 * kButtonPaddingY;
  layout.lineHeight = textHeight + kLineGap;

  // The text: its own line feeds, then wrapped to the widest panel.
  const int maxTextWidth = kMaxPanelWidth - 2 * kSidePadding;
  // Splits the text at each '\n', drops a '\r' before it, and wraps each piece; a text without
  // line feeds is one paragraph.
  size_t start = 0;
  for (;;) {
    size_t end = text.find('\n', start);
    std::string_view paragraph = text.substr(start, end - start);
    if (!paragraph.empty() && paragraph.back() == '\r')
      paragraph.remove_suffix(1);
    WrapParagraph(renderer, fonts.text, paragraph, maxTextWidth, &layout.lines);
    if (end == std::string_view::npos)
      break;
    start = end + 1;
  }
  // Trailing blank lines are dropped but one line is always kept, so an empty text still lays out.
  while (layout.lines.size() > 1 && layout.lines.back().empty())
    layout.lines.pop_back();
  // n lines take n*lineHeight - kLineGap, hence the added gap. With font heights of 16:
  // 600-48-34-52-34-22+7 = 417, and 417/23 gives 18 lines.
  const int roomForText = kPictureHeight - 2 * kScreenMargin - captionBarHeight - 2 * kTextGap -
                          buttonHeight - kBottomPadding + kLineGap;
  // At least one line is kept even when the fonts leave no room.
  const size_t maxLines = static_cast<size_t>(std::max(1, roomForText / layout.lineHeight));
  if (layout.lines.size() > maxLines) {
    layout.lines.resize(maxLines);
    // The cut is marked on the last kept line, shortened as needed to fit with the ellipsis.
    layout.lines.back() = WithEllipsis(renderer, fonts.text, layout.lines.back(), maxTextWidth);
  }

  // The panel: as wide as its widest part, as high as its parts stacked.
  int textWidth = 0;
  for (const std::string& line : layout.lines)
    textWidth = std::max(textWidth, renderer.Extent(fonts.text, line).cx);
  // All buttons share the width of the widest label plus padding, but are never narrower than
  // kButtonMinWidth.
  int buttonWidth = kButtonMinWidth;
  for (const std::string& label : labels)
    buttonWidth =
        std::max(buttonWidth, renderer.Extent(fonts.button, label).cx + 2 * kButtonPaddingX);
  const int buttonCount = static_cast<int>(labels.size());
  // Two buttons of 124 make 2*124+32 = 280; with side padding that is 344, so the panel stays at
  // the 380 minimum unless the text or caption is wider.
  const int buttonsWidth = buttonCount * buttonWidth + (buttonCount - 1) * kButtonGap;
  const int captionWidth = renderer.Extent(fonts.caption, caption).cx + 2 * kCaptionIndent;
  const int width = std::clamp(
      std::max({textWidth + 2 * kSidePadding, buttonsWidth + 2 * kSidePadding, captionWidth}),
      kMinPanelWidth, kMaxPanelWidth);
  // One line of height 23 needs only 16 pixels, so the block is raised to 52 and the line is
  // placed (52-16)/2 = 18 pixels into it.
  const int textBlockHeight = std::max(
      kMinTextHeight, static_cast<int>(layout.lines.size()) * layout.lineHeight - kLineGap);
  const int height =
      captionBarHeight + kTextGap + textBlockHeight + kTextGap + buttonHeight + kBottomPadding;
  // The panel is centred on the picture; a 380-wide panel starts at x = (800-380)/2 = 210.
  layout.panel = {(kPictureWidth - width) / 2, (kPictureHeight - height) / 2, width, height};
  layout.captionBar = {layout.panel.x, layout.panel.y, width, captionBarHeight};

  // The text block is centred in the panel and its lines start at its left edge; a text that
  // needs less than the least height sits in the middle of it.
  layout.textLeft = layout.panel.x + (width - textWidth) / 2;
  const int linesHeight = static_cast<int>(layout.lines.size()) * layout.lineHeight - kLineGap;
  layout.textTop =
      layout.panel.y + captionBarHeight + kTextGap + (textBlockHeight - linesHeight) / 2;

  // The row of buttons is centred in the panel and sits kBottomPadding above its bottom edge.
  int buttonX = layout.panel.x + (width - buttonsWidth) / 2;
  const int buttonY = layout.panel.y + height - kBottomPadding - buttonHeight;
  for (int i = 0; i < buttonCount; ++i) {
    layout.buttons.push_back({buttonX, buttonY, buttonWidth, buttonHeight});
    buttonX += buttonWidth + kButtonGap;
  }
  return layout;
}

// The window, device and fallback are held by reference and must outlive this object. The renderer
// may be null, and then every box goes to the fallback.
WindowDialogs::WindowDialogs(Window& gameWindow,
                             GraphicsDevice& graphicsDevice,
                             TextRenderer* textRenderer,
                             BoxFonts boxFonts,
                             Dialogs& fallbackDialogs,
                             std::function<void()> sceneDrawer,
                             std::function<void(const WindowEvent&)> eventSink)
    : window(gameWindow),
      device(graphicsDevice),
      renderer(textRenderer),
      fonts(boxFonts),
      fallback(fallbackDialogs),
      drawScene(std::move(sceneDrawer)),
      passOn(std::move(eventSink)) {}

WindowDialogs::~WindowDialogs() = default;

// Index 0 is the default button and the last is the cancel button, so a single OK is both.
std::vector<std::string> WindowDialogs::Labels(bool question) {
  if (!question)
    return {"OK"};
  return {Utf8ToShiftJis("はい"), Utf8ToShiftJis("いいえ")};
}

void WindowDialogs::Inform(std::string_view caption, std::string_view text, DialogIcon icon) {
  // The footnote is added only to the text drawn here; the fallback is given the text without it.
  const std::string shown =
      footnote.empty() ? std::string(text) : std::string(text) + "\n" + footnote;
  if (!Run(caption, shown, icon, false))
    fallback.Inform(caption, text, icon);
}

bool WindowDialogs::AskYesNo(std::string_view caption, std::string_view text, DialogIcon icon) {
  std::optional<size_t> chosen = Run(caption, text, icon, true);
  if (!chosen)
    return fallback.AskYesNo(caption, text, icon);
  // Index 0 is はい, so only that button answers yes.
  return *chosen == 0;
}

std::optional<size_t> WindowDialogs::Run(std::string_view caption,
                                         std::string_view text,
                                         DialogIcon icon,
                                         bool question) {
  // A box asked for while one is drawn (the scene reporting a failure) goes to the fallback.
  if (renderer == nullptr || showing)
    return std::nullopt;
  BoxLayout layout =
      LayOutBox(*renderer, fonts, Utf8ToShiftJis(caption), Utf8ToShiftJis(text), Labels(question));
  // The 1x1 white texture is made once and kept for later boxes; if it cannot be filled it is
  // dropped and tried again next time.
  if (!white) {
    white = device.CreateTexture(1, 1);
    const Argb opaqueWhite = 0xFFFFFFFFu;
    if (white && !white->Update(0, 0, 1, 1, &opaqueWhite, 1))
      white.reset();
  }
  // The text texture matches this box's panel size, so a new one is made for each box and freed
  // when it closes.
  textTexture = device.CreateTexture(layout.panel.width, layout.panel.height);
  if (!white || !textTexture)
    return std::nullopt;

  showing = true;
  selected = 0;
  mouseHeld = -1;
  pointerOnHeld = false;
  // Clearing the pressed keys and buttons means the release of the press that opened the box
  // counts as pressed before the box, so it goes to the game.
  keysPressedInBox.fill(false);
  mouseButtonsPressedInBox.fill(false);
  // A box that cannot be shown even once (after re-creating what the device lost) is left to
  // the fallback rather than waited on unseen.
  bool shown = Draw(layout, icon) || (device.Reset() == kDeviceOk && Draw(layout, icon));
  std::optional<size_t> chosen;
  bool dirty = false;
  // The loop redraws only when dirty. After a failed draw it resets the device and waits at most
  // kRetryMs, so a timeout with no event tries the drawing again.
  while (shown && !chosen) {
    if (dirty) {
      dirty = !Draw(layout, icon);
      if (dirty)
        device.Reset();
    }
    WindowEvent event;
    if (!window.WaitEvent(&event, dirty ? kRetryMs : -1))
      continue;
    chosen = Handle(event, layout, &dirty);
  }
  // Clears showing before returning, so the next box can use the window again.
  showing = false;
  textTexture.reset();
  return chosen;
}

std::optional<size_t> WindowDialogs::Handle(const WindowEvent& event,
                                            const BoxLayout& layout,
                                            bool* dirty) {
  // Without a question there is only one button, so cancel is 0, the same as OK.
  const size_t cancel = layout.buttons.size() - 1;
  switch (event.type) {
    // The close box only cancels; unlike kTerminate it is not passed to the game.
    case WindowEvent::Type::kClose:
      return cancel;
    case WindowEvent::Type::kTerminate:
      PassOn(event);
      return cancel;
    case WindowEvent::Type::kFocusLost:
      // Releases made while the window is in the background never arrive.
      keysPressedInBox.fill(false);
      mouseButtonsPressedInBox.fill(false);
      mouseHeld = -1;
      *dirty = true;
      PassOn(event);
      return std::nullopt;
    case WindowEvent::Type::kFocusGained:
    case WindowEvent::Type::kMaximize:
      PassOn(event);
      return std::nullopt;
    // Uncovered window contents must be repainted, so the box is drawn again.
    case WindowEvent::Type::kExposed:
      *dirty = true;
      return std::nullopt;
    case WindowEvent::Type::kKeyDown:
    case WindowEvent::Type::kKeyUp:
      return HandleKey(event, cancel, dirty);
    case WindowEvent::Type::kMouseMove:
    case WindowEvent::Type::kButtonDown:
    case WindowEvent::Type::kButtonUp:
      return HandleMouse(event, layout, dirty);
    case WindowEvent::Type::kWheel:
      return std::nullopt;
  }
  // Event types outside the listed ones are ignored.
  return std::nullopt;
}

std::optional<size_t> WindowDialogs::HandleKey(const WindowEvent& event, size_t cancel,
                                               bool* dirty) {
  if (event.type == WindowEvent::Type::kKeyUp) {
    // Only a release whose press was seen in the box can choose; other releases are handed to the
    // game.
    if (!ReleaseSeen(event, &keysPressedInBox[static_cast<size_t>(event.key)]))
      return std::nullopt;
    if (ChoosesSelected(event.key))
      return selected;
    if (event.key == Key::kEscape)
      return cancel;
    return std::nullopt;
  }
  // An Alt key down goes to the game and is not marked as pressed, so its release goes to the game
  // as well.
  if (event.alt) {
    PassOn(event);
    return std::nullopt;
  }
  keysPressedInBox[static_cast<size_t>(event.key)] = true;
  const size_t before = selected;
  // The selection stops at the first and last button; it does not wrap.
  if (event.key == Key::kLeft && selected > 0)
    Select(selected - 1, dirty);
  if (event.key == Key::kRight && selected < cancel)
    Select(selected + 1, dirty);
  // The listener hears only key moves; mouse selection does not call it.
  if (selected != before && pointedListener)
    pointedListener(ShiftJisToUtf8(Labels(cancel > 0)[selected]));
  if (ChoosesSelected(event.key) || event.key == Key::kEscape)
    *dirty = true;  // held look
  return std::nullopt;
}

std::optional<size_t> WindowDialogs::HandleMouse(const WindowEvent& event,
                                                 const BoxLayout& layout, bool* dirty) {
  const int under = ButtonAt(layout, event.x, event.y);
  if (event.type == WindowEvent::Type::kMouseMove) {
    if (mouseHeld >= 0) {
      // While a button is held the selection stays; it only looks released off the button.
      if ((under == mouseHeld) != pointerOnHeld) {
        pointerOnHeld = !pointerOnHeld;
        *dirty = true;
      }
    } else if (under >= 0) {
      Select(static_cast<size_t>(under), dirty);
    }
    return std::nullopt;
  }
  if (event.type == WindowEvent::Type::kButtonDown) {
    // Any mouse button pressed here is recorded, so its release stays in the box.
    mouseButtonsPressedInBox[static_cast<size_t>(event.button)] = true;
    if (event.button == MouseButton::kLeft && under >= 0) {
      mouseHeld = under;
      pointerOnHeld = true;
      Select(static_cast<size_t>(under), dirty);
      *dirty = true;
    }
    return std::nullopt;
  }
  // A choice needs a left release that was pressed in the box while a button was held.
  if (!ReleaseSeen(event, &mouseButtonsPressedInBox[static_cast<size_t>(event.button)]) ||
      event.button != MouseButton::kLeft || mouseHeld < 0) {
    return std::nullopt;
  }
  const int held = mouseHeld;
  mouseHeld = -1;
  *dirty = true;
  // Releasing off the held button chooses nothing and leaves the selection on it.
  if (under == held)
    return static_cast<size_t>(held);
  return std::nullopt;
}

void WindowDialogs::PassOn(const WindowEvent& event) {
  if (passOn)
    passOn(event);
}

bool WindowDialogs::ReleaseSeen(const WindowEvent& event, bool* pressed) {
  if (!*pressed)
    PassOn(event);
  // Clears the flag and returns its old value, so each press matches only one release.
  return std::exchange(*pressed, false);
}

// Selecting the button already selected does not mark the box for redrawing.
void WindowDialogs::Select(size_t button, bool* dirty) {
  if (button == selected)
    return;
  selected = button;
  *dirty = true;
}

bool WindowDialogs::ChoosesSelected(Key key) {
  return key == Key::kReturn || key == Key::kKeypadEnter || key == Key::kSpace;
}

// Returns the first button containing the point; the gaps between buttons keep them apart.
int WindowDialogs::ButtonAt(const BoxLayout& layout, int x, int y) {
  for (size_t i = 0; i < layout.buttons.size(); ++i) {
    if (layout.buttons[i].Contains(x, y))
      return static_cast<int>(i);
  }
  return -1;
}

bool WindowDialogs::IsHeld(size_t button, size_t cancel) const {
  // A mouse hold takes precedence, so a key held at the same time does not make a button look
  // pressed.
  if (mouseHeld >= 0)
    return pointerOnHeld && button == static_cast<size_t>(mouseHeld);
  for (Key key : {Key::kReturn, Key::kKeypadEnter, Key::kSpace}) {
    if (keysPressedInBox[static_cast<size_t>(key)] && button == selected)
      return true;
  }
  return keysPressedInBox[static_cast<size_t>(Key::kEscape)] && button == cancel;
}

bool WindowDialogs::Draw(const BoxLayout& layout, DialogIcon icon) {
  // The scene is drawn first, every frame, because the box is painted over it and the back buffer
  // is not kept.
  if (drawScene)
    drawScene();
  if (device.BeginScene() != kDeviceOk || device.PrepareFrame() != kDeviceOk)
    return false;
  const BoxRect& panel = layout.panel;
  FillRect({0, 0, kPictureWidth, kPictureHeight}, kDim);
  FillRect({panel.x + kShadowOffset, panel.y + kShadowOffset, panel.width, panel.height}, kShadow);
  FillRect(panel, kPanel);
  FillRect(layout.captionBar, CaptionColour(icon));
  FillRect({panel.x, layout.captionBar.y + layout.captionBar.height, panel.width, 1}, kGold);
  FrameRect(panel, kBorder, kGold);

  // Every text of the box goes into one picture the size of the panel, drawn over it at once.
  textPixels.assign(static_cast<size_t>(panel.width) * panel.height, 0);
  // The target's stride equals the panel width, since the buffer rows are packed.
  const PixelTarget target{textPixels.data(), panel.width, panel.width, panel.height};
  // Converts picture coordinates to the panel-relative coordinates of the text buffer.
  auto write = [&](std::string_view text, int x, int y, Argb colour, int32_t font) {
    const TextExtent extent = renderer->Extent(font, text);
    renderer->RenderBox(target, x - panel.x, y - panel.y, text, colour, font, extent.cx, extent.cy);
  };
  const int captionHeight = FontHeight(*renderer, fonts.caption);
  write(layout.caption, panel.x + kCaptionIndent,
        layout.captionBar.y + (layout.captionBar.height - captionHeight) / 2, kCaptionText,
        fonts.caption);
  for (size_t i = 0; i < layout.lines.size(); ++i) {
    write(layout.lines[i], layout.textLeft,
          layout.textTop + static_cast<int>(i) * layout.lineHeight, kText, fonts.text);
  }
  const size_t cancel = layout.buttons.size() - 1;
  const int labelHeight = FontHeight(*renderer, fonts.button);
  // Button fills are drawn before the text texture, so the labels end up on top of them.
  for (size_t i = 0; i < layout.buttons.size(); ++i) {
    const BoxRect& button = layout.buttons[i];
    const bool held = IsHeld(i, cancel);
    const bool lit = held || i == selected;
    FillRect(button, held ? kHeld : lit ? kSelected : kButton);
    FrameRect(button, 1, lit ? kSelectedBorder : kButtonBorder);
    const int labelWidth = renderer->Extent(fonts.button, layout.labels[i]).cx;
    // A held button's label sinks by a pixel, as if pressed in.
    write(layout.labels[i], button.x + (button.width - labelWidth) / 2,
          button.y + (button.height - labelHeight) / 2 + (held ? 1 : 0),
          lit ? kSelectedLabel : kButtonLabel, fonts.button);
  }
  // If the upload fails, the frame ends without being presented and Run treats the draw as failed.
  if (!textTexture->Update(0, 0, panel.width, panel.height, textPixels.data(), panel.width))
    return false;
  // The text texture is drawn last, over every rectangle, untinted.
  device.DrawQuad(*textTexture, RectQuad(panel), 0xFFFFFFFFu);
  device.EndScene();
  return device.Present() == kDeviceOk;
}

// Every rectangle is the white texture stretched to the rectangle and tinted with the colour.
void WindowDialogs::FillRect(const BoxRect& rect, Argb colour) {
  device.DrawQuad(*white, RectQuad(rect), colour);
}

void WindowDialogs::FrameRect(const BoxRect& rect, int thickness, Argb colour) {
  FillRect({rect.x, rect.y, rect.width, thickness}, colour);
  FillRect({rect.x, rect.y + rect.height - thickness, rect.width, thickness}, colour);
  // The side strips leave out the corners the top and bottom strips already cover: a 2-pixel frame
  // on a 100-high panel has sides 96 high, starting 2 below the top.
  FillRect({rect.x, rect.y + thickness, thickness, rect.height - 2 * thickness}, colour);
  FillRect(
      {rect.x + rect.width - thickness, rect.y + thickness, thickness, rect.height - 2 * thickness},
      colour);
}

}  // namespace tamiru
