// The mission HUD's DLS-map and command-menu operations that the player
// machine calls from its remote view. The map and the menus belong to the HUD;
// tests put their own calls in.
#pragma once

#include <cstdint>

class CubGameGui_CL;
class CubSystemManager_CL;

struct CubPlayerHudCalls {
  // Clears the selection and selects the friendly units inside; true when any.
  bool (*selectUnitsInRect)(CubGameGui_CL& gui, std::int32_t x, std::int32_t y,
                            std::int32_t width, std::int32_t height);
  // The nearest friendly unit within 16 pixels of the map point; 0 none.
  std::int32_t (*pickUnitAt)(CubGameGui_CL& gui, std::int32_t x, std::int32_t y);
  // A new command menu of the player's machine, opened and placed at the
  // point; the HUD holds it and deletes the one open before.
  void (*openCommandMenu)(CubGameGui_CL& gui, CubSystemManager_CL* root, std::int32_t x,
                          std::int32_t y);
  // Deletes the open command menu, if any.
  void (*closeCommandMenu)(CubGameGui_CL& gui);
  // The open menu takes a key release; true when it is to close.
  bool (*menuHandleClick)(CubGameGui_CL& gui, std::uint32_t released);
  // The open menu hears where the cursor is.
  void (*menuHoverAt)(CubGameGui_CL& gui, std::int32_t x, std::int32_t y, std::uint8_t channel);

  // The calls in force.
  static CubPlayerHudCalls& Current();
  // The HUD's own calls.
  static CubPlayerHudCalls Default();
};
