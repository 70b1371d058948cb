// The sprite GUI toolkit: menus and HUDs made of rectangles in GUI-camera space.
//
// GUI objects sit on the "GUI" layer and are seen by orthographic GUI cameras that the
// scene adds to the GUI manager; one GUI unit is one world unit of those cameras (the
// menus are designed for a view 768 units high). The toolkit keeps all of its state
// and behaviour without a renderer: the GL backend only draws what these components
// hold, so menus run and are tested headless.
//
//   gui_sprite.h         SpriteRoot: rectangle, anchor, colour, hidden
//   gui_pointer.h        POINTER_INFO: the pointer reports
//   gui_control.h        UIControl: hit testing, input and value-changed delegates
//   gui_manager.h        UIManager: pointer dispatch, GUI cameras, script pointers
//   gui_button.h         UIButton: control states and clicks
//   gui_toggle.h         UIStateToggleBtn: buttons with named states
//   gui_modal_layer.h    UIModalLayer: panels that block what lies behind, keyboard focus
//   gui_scroll_list.h    UIScrollList, UIListItem: scrolling lists
//   gui_slider.h         UISlider, UISliderKnob
//   gui_progress_bar.h   UIProgressBar
//   gui_text.h           SpriteText: text labels
//   gui_packed_sprite.h  PackedSprite: sprites with frame animations
//
// Everything runs on the main thread: pointer handlers during the frame's input phase,
// animations and list scrolls in Update.
#pragma once

#include "platform/gui_button.h"
#include "platform/gui_control.h"
#include "platform/gui_manager.h"
#include "platform/gui_modal_layer.h"
#include "platform/gui_packed_sprite.h"
#include "platform/gui_pointer.h"
#include "platform/gui_progress_bar.h"
#include "platform/gui_scroll_list.h"
#include "platform/gui_slider.h"
#include "platform/gui_sprite.h"
#include "platform/gui_text.h"
#include "platform/gui_toggle.h"
