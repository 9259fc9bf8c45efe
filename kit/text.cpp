// Fonts, text drawing and the modal text box, on SDL_ttf with IPA Gothic.
// Glyphs are rendered once per font and code point and kept as coverage masks;
// drawing hands the masks to the graphics module, which applies the blend
// mode, brightness and clip like any other drawing.
#include <SDL.h>
#include <SDL_ttf.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "kit/internal.h"
#include "kit/kit.h"

namespace kit::detail {
namespace {

constexpr const char* kGothicPath = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
constexpr const char* kDefaultFaceName = "IPAGothic";
constexpr int kDefaultSize = 16;
constexpr int kDefaultThickness = 6;
constexpr int kBoldThickness = 7;
constexpr int kMaxRenderSize = 1024;     // a bigger request renders at this size
constexpr size_t kFormatBufferSize = 2048;

constexpr bool IsLead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

struct TtfCloser {
  // A font kept past TTF_Quit must not be closed: FreeType is already gone.
  void operator()(TTF_Font* f) const {
    if (f && TTF_WasInit()) TTF_CloseFont(f);
  }
};

struct Glyph {
  // The mask, trimmed to its lit pixels, placed relative to the pen position
  // and the top of the line box.
  int left = 0, top = 0, width = 0, height = 0;
  int advance = 0;
  std::vector<std::uint8_t> mask;
  // The mask grown by one pixel in every direction, for edged fonts; at
  // (left - 1, top - 1), (width + 2) x (height + 2). Made on first use.
  bool edge_made = false;
  std::vector<std::uint8_t> edge;
};

struct Font {
  std::string name;
  int size = kDefaultSize;
  int thickness = kDefaultThickness;
  bool antialias = false;
  bool edged = false;
  std::unique_ptr<TTF_Font, TtfCloser> ttf;  // null when no font file could be opened
  int surface_top = 0;  // line top to the top row of a rendered glyph surface
  std::unordered_map<char32_t, Glyph> glyphs;
};

struct TextState {
  bool ready = false;
  std::string font_path;  // empty when no usable font file was found
  HandleTable<Font> fonts;
  int default_size = kDefaultSize;
  std::unique_ptr<Font> default_font;  // made on first use, remade on SetFontSize
};

// Never destroyed: fonts must not be closed by static destructors after TTF_Quit.
TextState& T() {
  static TextState* state = new TextState;
  return *state;
}

bool CanOpen(const std::string& path) {
  if (path.empty()) return false;
  TTF_Font* f = TTF_OpenFont(path.c_str(), kDefaultSize);
  if (!f) return false;
  TTF_CloseFont(f);
  return true;
}

bool ToolOnPath(const char* tool) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string_view rest(path);
  while (!rest.empty()) {
    size_t colon = rest.find(':');
    std::string dir(rest.substr(0, colon));
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    if (dir.empty()) continue;
    std::string file = dir + "/" + tool;
    if (access(file.c_str(), X_OK) == 0) return true;
  }
  return false;
}

std::string AskFontconfig() {
  if (!ToolOnPath("fc-match")) return {};
  FILE* pipe = popen("fc-match -f '%{file}' 'IPAGothic' 2>/dev/null", "r");
  if (!pipe) return {};
  std::string out;
  char buf[512];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
  pclose(pipe);
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

std::string FindFontFile() {
  if (CanOpen(kGothicPath)) return kGothicPath;
  std::string asked = AskFontconfig();
  if (CanOpen(asked)) return asked;
  return {};
}

Font MakeFont(const char* name, int size, int thickness, int type) {
  Font f;
  f.name = (name && *name) ? name : kDefaultFaceName;
  f.size = size > 0 ? size : kDefaultSize;
  f.thickness = thickness < 0 ? kDefaultThickness : std::min(thickness, 9);
  if (type < 0) type = DX_FONTTYPE_NORMAL;
  // The anti-aliased and edged types, in all their sampling variants, carry these bits.
  f.antialias = (type & DX_FONTTYPE_ANTIALIASING) != 0;
  f.edged = (type & DX_FONTTYPE_EDGE) != 0;

  const std::string& path = T().font_path;
  if (path.empty()) return f;
  int render_size = std::min(f.size, kMaxRenderSize);
  f.ttf.reset(TTF_OpenFont(path.c_str(), render_size));
  if (!f.ttf) return f;
  TTF_Font* ttf = f.ttf.get();
  // A face whose line is taller than its em is shrunk until the line fits the size.
  int height = TTF_FontHeight(ttf);
  if (height > render_size) {
    TTF_SetFontSize(ttf, std::max(1, render_size * render_size / height));
    height = TTF_FontHeight(ttf);
  }
  int ascent = TTF_FontAscent(ttf);
  int baseline =
      height > 0 ? static_cast<int>(std::lround(static_cast<double>(ascent) * render_size / height))
                 : ascent;
  // A glyph surface's top row lies at the face's ascent above the baseline.
  f.surface_top = baseline - ascent;
  return f;
}

Glyph RenderGlyph(Font& f, char32_t cp) {
  Glyph g;
  // Control characters take no room and draw nothing.
  if (cp < 0x20 || cp == 0x7F) return g;
  TTF_Font* ttf = f.ttf.get();
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (TTF_GlyphMetrics32(ttf, cp, &minx, &maxx, &miny, &maxy, &advance) == 0) g.advance = advance;
  SDL_Color white{255, 255, 255, 255};
  SDL_Surface* s = f.antialias ? TTF_RenderGlyph32_Blended(ttf, cp, white)
                               : TTF_RenderGlyph32_Solid(ttf, cp, white);
  if (!s) return g;  // blank glyphs such as the space may give no surface
  if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
  const int sw = s->w, sh = s->h;
  std::vector<std::uint8_t> full(static_cast<size_t>(sw) * sh, 0);
  const SDL_PixelFormat* fmt = s->format;
  for (int y = 0; y < sh; ++y) {
    const std::uint8_t* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
    std::uint8_t* out = full.data() + static_cast<size_t>(y) * sw;
    if (fmt->BytesPerPixel == 1) {
      // Solid glyphs: palette index 0 is the background.
      for (int x = 0; x < sw; ++x) out[x] = row[x] != 0 ? 255 : 0;
    } else if (fmt->BytesPerPixel == 4) {
      for (int x = 0; x < sw; ++x) {
        std::uint32_t p;
        std::memcpy(&p, row + 4 * x, 4);
        std::uint8_t r, gr, b, a;
        SDL_GetRGBA(p, fmt, &r, &gr, &b, &a);
        out[x] = a;
      }
    }
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  SDL_FreeSurface(s);

  int x0 = sw, x1 = -1, y0 = sh, y1 = -1;
  for (int y = 0; y < sh; ++y)
    for (int x = 0; x < sw; ++x)
      if (full[static_cast<size_t>(y) * sw + x]) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  if (x1 < 0) return g;
  g.width = x1 - x0 + 1;
  g.height = y1 - y0 + 1;
  // SDL_ttf shifts a glyph with a negative left bearing right by that much.
  g.left = std::min(0, minx) + x0;
  g.top = f.surface_top + y0;
  g.mask.resize(static_cast<size_t>(g.width) * g.height);
  for (int y = 0; y < g.height; ++y)
    std::memcpy(g.mask.data() + static_cast<size_t>(y) * g.width,
                full.data() + static_cast<size_t>(y0 + y) * sw + x0, g.width);
  return g;
}

// Bold: the glyph laid over itself shifted right by one pixel for every 20 of
// its size (at least one). Its advance stays the regular one, so a bold text
// keeps the cell of its size and fits where a regular one fits; the face's
// own bold style widens every advance.
void Embolden(Glyph& g, int size) {
  if (g.mask.empty()) return;
  const int shift = std::max(1, size / 20);
  const int w = g.width + shift;
  std::vector<std::uint8_t> out(static_cast<size_t>(w) * g.height, 0);
  for (int y = 0; y < g.height; ++y) {
    const std::uint8_t* in = g.mask.data() + static_cast<size_t>(y) * g.width;
    std::uint8_t* row = out.data() + static_cast<size_t>(y) * w;
    for (int x = 0; x < g.width; ++x)
      for (int k = 0; k <= shift; ++k) row[x + k] = std::max(row[x + k], in[x]);
  }
  g.width = w;
  g.mask = std::move(out);
}

Glyph& GlyphFor(Font& f, char32_t cp) {
  auto it = f.glyphs.find(cp);
  if (it != f.glyphs.end()) return it->second;
  Glyph g = RenderGlyph(f, cp);
  if (f.thickness >= kBoldThickness) Embolden(g, std::min(f.size, kMaxRenderSize));
  return f.glyphs.emplace(cp, std::move(g)).first->second;
}

void MakeEdge(Glyph& g) {
  g.edge_made = true;
  if (g.mask.empty()) return;
  const int ew = g.width + 2, eh = g.height + 2;
  g.edge.assign(static_cast<size_t>(ew) * eh, 0);
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x) {
      std::uint8_t v = g.mask[static_cast<size_t>(y) * g.width + x];
      if (!v) continue;
      // Pixel (x, y) of the mask is (x + 1, y + 1) of the edge; spread it to its 8 neighbours.
      for (int dy = 0; dy <= 2; ++dy)
        for (int dx = 0; dx <= 2; ++dx) {
          std::uint8_t& e = g.edge[static_cast<size_t>(y + dy) * ew + x + dx];
          e = std::max(e, v);
        }
    }
}

// Calls fn(code_point) for each character up to the end of the text. A lead
// byte with its trail cut off by the end is dropped, not drawn as a bad character.
template <typename Fn>
void ForEachChar(std::string_view text, Fn&& fn) {
  for (size_t i = 0; i < text.size();) {
    if (i + 1 == text.size() && IsLead(static_cast<unsigned char>(text[i]))) break;
    fn(DecodeCp932(text, i));
  }
}

void DrawText(Font& f, int x, int y, std::string_view text, std::uint32_t colour,
              std::uint32_t edge_colour) {
  if (!f.ttf) return;
  colour &= 0xFFFFFFu;
  edge_colour &= 0xFFFFFFu;
  auto pass = [&](bool edge) {
    int pen_x = x, line_top = y;
    ForEachChar(text, [&](char32_t cp) {
      if (cp == U'\n') {
        pen_x = x;
        line_top += f.size;
        return;
      }
      Glyph& g = GlyphFor(f, cp);
      if (edge) {
        if (!g.edge_made) MakeEdge(g);
        if (!g.edge.empty())
          DrawCoverageMask(pen_x + g.left - 1, line_top + g.top - 1, g.width + 2, g.height + 2,
                           g.edge.data(), g.width + 2, edge_colour);
      } else if (!g.mask.empty()) {
        DrawCoverageMask(pen_x + g.left, line_top + g.top, g.width, g.height, g.mask.data(),
                         g.width, colour);
      }
      pen_x += g.advance;
    });
  };
  // All outlines first, so one glyph's outline never covers its neighbour.
  if (f.edged && edge_colour != 0) pass(true);
  pass(false);
}

int TextWidth(Font& f, std::string_view text) {
  if (!f.ttf) return 0;
  int widest = 0, line = 0;
  ForEachChar(text, [&](char32_t cp) {
    if (cp == U'\n') {
      widest = std::max(widest, line);
      line = 0;
      return;
    }
    line += GlyphFor(f, cp).advance;
  });
  return std::max(widest, line);
}

// The text up to `length` bytes or its NUL, whichever comes first; a negative
// length means the whole string.
std::string_view Prefix(const char* text, int length) {
  if (!text) return {};
  if (length < 0) return text;
  const void* nul = std::memchr(text, 0, static_cast<size_t>(length));
  size_t n = nul ? static_cast<size_t>(static_cast<const char*>(nul) - text)
                 : static_cast<size_t>(length);
  return std::string_view(text, n);
}

// Formats into a bounded buffer. Output cut by the bound loses a trailing
// lead byte rather than keep half a character.
std::string FormatBounded(const char* format, va_list args) {
  if (!format) return {};
  char buf[kFormatBufferSize];
  int n = std::vsnprintf(buf, sizeof buf, format, args);
  if (n < 0) return {};
  size_t len = static_cast<size_t>(n);
  if (len < sizeof buf) return std::string(buf, len);
  len = sizeof buf - 1;
  std::string_view view(buf, len);
  for (size_t i = 0; i < len;) {
    if (i + 1 == len && IsLead(static_cast<unsigned char>(buf[i]))) {
      len = i;
      break;
    }
    DecodeCp932(view, i);
  }
  return std::string(buf, len);
}

Font* DefaultFont() {
  TextState& t = T();
  if (!t.ready) return nullptr;
  if (!t.default_font || t.default_font->size != t.default_size)
    t.default_font =
        std::make_unique<Font>(MakeFont(nullptr, t.default_size, -1, DX_FONTTYPE_NORMAL));
  return t.default_font.get();
}

Font* FontFor(int handle) { return T().ready ? T().fonts.Get(handle) : nullptr; }

void DeleteAllFonts() {
  // Removed one by one so old handles stay invalid after a new start.
  std::vector<int> handles;
  T().fonts.ForEach([&](int h, Font&) { handles.push_back(h); });
  for (int h : handles) T().fonts.Remove(h);
}

}  // namespace

void InitText() {
  TextState& t = T();
  if (t.ready) return;
  if (TTF_Init() != 0) {
    std::fprintf(stderr, "text is unavailable: %s\n", TTF_GetError());
    return;
  }
  t.ready = true;
  // The file found by an earlier start is kept: asking fontconfig costs a process.
  if (!CanOpen(t.font_path)) t.font_path = FindFontFile();
  if (t.font_path.empty())
    std::fprintf(stderr, "no font file found (%s); text will not be drawn\n", kGothicPath);
}

void ShutdownText() {
  TextState& t = T();
  if (!t.ready) return;
  DeleteAllFonts();
  t.default_font.reset();
  t.default_size = kDefaultSize;
  TTF_Quit();
  t.ready = false;
}

}  // namespace kit::detail

using namespace kit::detail;

// ---- fonts ----

int CreateFontToHandle(const char* font_name, int size, int thickness, int font_type, int, int,
                       int, int) {
  if (!T().ready) return -1;
  return T().fonts.Add(MakeFont(font_name, size, thickness, font_type));
}

int DeleteFontToHandle(int font) {
  if (!T().ready) return -1;
  return T().fonts.Remove(font) ? 0 : -1;
}

int InitFontToHandle() {
  if (!T().ready) return -1;
  DeleteAllFonts();
  return 0;
}

int GetFontStateToHandle(char* font_name, int* size, int* thickness, int font) {
  Font* f = FontFor(font);
  if (!f) return -1;
  if (font_name) {
    // The caller's buffer size is unknown; names are short, so cap at 63 bytes.
    size_t n = std::min<size_t>(f->name.size(), 63);
    std::memcpy(font_name, f->name.data(), n);
    font_name[n] = 0;
  }
  if (size) *size = f->size;
  if (thickness) *thickness = f->thickness;
  return 0;
}

int SetFontSize(int size) {
  T().default_size = size > 0 ? size : kDefaultSize;
  return 0;
}

int GetFontSize() { return T().default_size; }

// ---- drawing ----

int DrawString(int x, int y, const char* text, unsigned int colour, unsigned int edge_colour) {
  LogCall(kDrawCalls, "DrawString", "%d %d %s %u %u", x, y, text ? text : "", colour, edge_colour);
  Font* f = DefaultFont();
  if (!f || !text) return -1;
  DrawText(*f, x, y, text, colour, edge_colour);
  return 0;
}

int DrawFormatString(int x, int y, unsigned int colour, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = FormatBounded(format, args);
  va_end(args);
  LogCall(kDrawCalls, "DrawFormatString", "%d %d %u %s", x, y, colour, text.c_str());
  Font* f = DefaultFont();
  if (!f || !format) return -1;
  DrawText(*f, x, y, text, colour, 0);
  return 0;
}

int DrawStringToHandle(int x, int y, const char* text, unsigned int colour, int font,
                       unsigned int edge_colour, int) {
  LogCall(kDrawCalls, "DrawStringToHandle", "%d %d %s %u %d %u", x, y, text ? text : "", colour,
          font, edge_colour);
  Font* f = FontFor(font);
  if (!f || !text) return -1;
  DrawText(*f, x, y, text, colour, edge_colour);
  return 0;
}

int DrawFormatStringToHandle(int x, int y, unsigned int colour, int font, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = FormatBounded(format, args);
  va_end(args);
  LogCall(kDrawCalls, "DrawFormatStringToHandle", "%d %d %u %d %s", x, y, colour, font,
          text.c_str());
  Font* f = FontFor(font);
  if (!f || !format) return -1;
  DrawText(*f, x, y, text, colour, 0);
  return 0;
}

// ---- widths ----

int GetDrawStringWidth(const char* text, int length) {
  Font* f = DefaultFont();
  if (!f) return -1;
  return TextWidth(*f, Prefix(text, length));
}

int GetDrawStringWidthToHandle(const char* text, int length, int font) {
  Font* f = FontFor(font);
  if (!f) return -1;
  return TextWidth(*f, Prefix(text, length));
}

int GetDrawFormatStringWidth(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = FormatBounded(format, args);
  va_end(args);
  Font* f = DefaultFont();
  if (!f) return -1;
  return TextWidth(*f, text);
}

int GetDrawFormatStringWidthToHandle(int font, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = FormatBounded(format, args);
  va_end(args);
  Font* f = FontFor(font);
  if (!f) return -1;
  return TextWidth(*f, text);
}

// ---- the modal text box ----

namespace {

constexpr int kFrameMs = 16;
constexpr int kRepeatDelayMs = 400;
constexpr int kRepeatEveryMs = 50;
constexpr int kCaretBlinkMs = 500;

// Reports a key's press edge. Starts from the key's state at entry, so a key
// already held when the box opens counts only after it is released.
class KeyEdge {
 public:
  explicit KeyEdge(int code) : code_(code), was_down_(KeyDown(code)) {}
  bool Pressed() {
    bool down = KeyDown(code_);
    bool pressed = down && !was_down_;
    was_down_ = down;
    return pressed;
  }
  bool Down() const { return was_down_; }

 private:
  int code_;
  bool was_down_;
};

size_t LastCharStart(std::string_view text) {
  size_t last = 0;
  for (size_t i = 0; i < text.size();) {
    last = i;
    DecodeCp932(text, i);
  }
  return last;
}

void AppendTyped(std::string& text, std::string_view typed, size_t max_bytes) {
  for (size_t i = 0; i < typed.size();) {
    size_t start = i;
    if (i + 1 == typed.size() && IsLead(static_cast<unsigned char>(typed[i]))) break;
    char32_t cp = DecodeCp932(typed, i);
    if (cp < 0x20 || cp == 0x7F) continue;
    // A character that does not fit is dropped whole, like a keystroke into a full field.
    if (text.size() + (i - start) > max_bytes) continue;
    text.append(typed.substr(start, i - start));
  }
}

void DrawTextBox(int x, int y, const std::string& text) {
  Font* f = DefaultFont();
  if (!f) return;
  DrawText(*f, x, y, text, 0xFFFFFFu, 0);
  if ((NowMs() / kCaretBlinkMs) % 2 != 0 || !f->ttf) return;
  size_t line_start = text.rfind('\n');
  line_start = line_start == std::string::npos ? 0 : line_start + 1;
  int caret_x = x + TextWidth(*f, std::string_view(text).substr(line_start));
  std::vector<std::uint8_t> bar(static_cast<size_t>(f->size), 255);
  DrawCoverageMask(caret_x, y, 1, f->size, bar.data(), 1, 0xFFFFFFu);
}

}  // namespace

int KeyInputString(int x, int y, int max_length, char* buffer, int cancel_valid) {
  LogCall(kDrawCalls, "KeyInputString", "%d %d %d %d", x, y, max_length, cancel_valid);
  if (!buffer || max_length < 0 || !T().ready) return -1;
  const size_t max_bytes = static_cast<size_t>(max_length);

  // The box draws plainly over the picture that was on screen when it opened.
  const Image saved = BackBuffer();
  const DrawState saved_state = State();
  DrawState box_state;
  box_state.target = DX_SCREEN_BACK;

  KeyEdge back(KEY_INPUT_BACK), enter(KEY_INPUT_RETURN), pad_enter(KEY_INPUT_NUMPADENTER),
      escape(KEY_INPUT_ESCAPE);
  TakeTypedText();  // keystrokes from before the box opened are not its text
  std::string text;
  std::int64_t next_repeat = 0;

  auto finish = [&](int result) {
    BackBuffer() = saved;
    State() = saved_state;
    if (result == 1) {
      std::memcpy(buffer, text.data(), text.size());
      buffer[text.size()] = 0;
    } else if (result == 2) {
      buffer[0] = 0;
    }
    return result;
  };

  for (;;) {
    if (ProcessMessage() != 0) return finish(-1);
    AppendTyped(text, TakeTypedText(), max_bytes);

    bool erase = back.Pressed();
    std::int64_t now = NowMs();
    if (erase) {
      next_repeat = now + kRepeatDelayMs;
    } else if (back.Down() && now >= next_repeat) {
      erase = true;
      next_repeat = now + kRepeatEveryMs;
    }
    if (erase && !text.empty()) text.resize(LastCharStart(text));

    bool confirm = enter.Pressed();
    confirm = pad_enter.Pressed() || confirm;
    if (confirm) return finish(1);
    if (escape.Pressed() && cancel_valid) return finish(2);

    BackBuffer().pixels = saved.pixels;
    State() = box_state;
    DrawTextBox(x, y, text);
    ScreenFlip();
    State() = saved_state;
    WaitTimer(kFrameMs);
  }
}
