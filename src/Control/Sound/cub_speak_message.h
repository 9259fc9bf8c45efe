// The speech bubble of an object: the last five short texts it said, drawn as
// outlined white text above the object's place on the screen. The object
// creates it on its first SPEK and deletes it with itself.
#pragma once

#include <cstdint>

class CubSpeakMessage_CL {
 public:
  static constexpr int kMessageCount = 5;
  static constexpr int kLineCount = 3;
  static constexpr std::int32_t kLineBytes = 32;
  static constexpr std::int32_t kMaxBytes = kLineCount * kLineBytes;
  static constexpr std::int32_t kLineHeight = 17;
  static constexpr std::int32_t kMessageGap = 10;
  static constexpr std::int32_t kFarthest = 110000;

  struct Message {
    char* lines[kLineCount] = {nullptr, nullptr, nullptr};  // owned, or null
    std::int32_t length = 0;                                // bytes, at most 96
    std::int32_t time = 0;                                  // 0: empty
  };

  CubSpeakMessage_CL();
  virtual ~CubSpeakMessage_CL();
  CubSpeakMessage_CL(const CubSpeakMessage_CL&) = delete;
  CubSpeakMessage_CL& operator=(const CubSpeakMessage_CL&) = delete;

  // Pushes the oldest message out and adds the text as the newest; frames 0
  // or less gives it a time from its length.
  void AddMessage(const char* text, std::int32_t frames);
  // Recomputes width and height; messages with time 0 lose their lines.
  void Layout();
  void Draw();
  void SetAnchor(std::int32_t x, std::int32_t y, std::int32_t distance) {
    AnchorX = x;
    AnchorY = y;
    AnchorDistance = distance;
  }

  Message Messages[kMessageCount];  // 0 the oldest, 4 the newest
  int Font = -1;
  unsigned int TextColour = 0;
  unsigned int OutlineColour = 0;
  std::int32_t Height = 0;
  std::int32_t Width = 0;
  std::int32_t AnchorX = 0;
  std::int32_t AnchorY = 0;
  std::int32_t AnchorDistance = 0;

 private:
  static void FreeLines(Message* message);
};
