#pragma once
// The enumerations of menus and their elements. All are stored as integers in design data and
// saves; the values are part of the formats.

#include <boost/describe/enum.hpp>

namespace Kelv {

// When a menu shows.
enum class AppearType : int {
    Manual = 0,
    MouseOver = 1,
    DuringConversation = 2,
    OnInputKey = 3,
    OnInteraction = 4,
    OnHotspot = 5,
    WhenSpeechPlays = 6,
    DuringGameplay = 7,
    OnContainer = 8,
    WhileLoading = 9,
    DuringCutscene = 10,
    WhileInventorySelected = 11,
    ExceptWhenPaused = 12,
    DuringGameplayAndConversations = 13,
    OnViewDocument = 14,
};
BOOST_DESCRIBE_ENUM(AppearType, Manual, MouseOver, DuringConversation, OnInputKey, OnInteraction, OnHotspot,
                    WhenSpeechPlays, DuringGameplay, OnContainer, WhileLoading, DuringCutscene, WhileInventorySelected,
                    ExceptWhenPaused, DuringGameplayAndConversations, OnViewDocument)

// Where a menu is drawn: by the framework itself, or on a UI canvas made from a template or
// already in the scene.
enum class MenuSource : int { Kelvarium = 0, CanvasTemplate = 1, CanvasInScene = 2 };
BOOST_DESCRIBE_ENUM(MenuSource, Kelvarium, CanvasTemplate, CanvasInScene)

enum class MenuTransition : int { Fade = 0, Pan = 1, FadeAndPan = 2, Zoom = 3, None = 4 };
BOOST_DESCRIBE_ENUM(MenuTransition, Fade, Pan, FadeAndPan, Zoom, None)

enum class UITransition : int { None = 0, CanvasGroupFade = 1, CustomAnimation = 2 };
BOOST_DESCRIBE_ENUM(UITransition, None, CanvasGroupFade, CustomAnimation)

enum class PanDirection : int { Up = 0, Down = 1, Left = 2, Right = 3 };
BOOST_DESCRIBE_ENUM(PanDirection, Up, Down, Left, Right)

enum class PanMovement : int { Linear = 0, Smooth = 1, CustomCurve = 2 };
BOOST_DESCRIBE_ENUM(PanMovement, Linear, Smooth, CustomCurve)

// Where a framework-drawn menu sits: centred, at an aligned screen edge or corner, at
// manualPosition (percent of the screen, of its centre), following the pointer, or appearing at
// the pointer and then staying put.
enum class MenuPositionType : int { Centred = 0, Aligned = 1, Manual = 2, FollowCursor = 3, AppearAtCursorAndFreeze = 4 };
BOOST_DESCRIBE_ENUM(MenuPositionType, Centred, Aligned, Manual, FollowCursor, AppearAtCursorAndFreeze)

// How a size is read: Automatic fits the content, Manual is percent of the screen,
// AbsolutePixels is pixels.
enum class Kelv_SizeType : int { Automatic = 0, Manual = 1, AbsolutePixels = 2 };
BOOST_DESCRIBE_ENUM(Kelv_SizeType, Automatic, Manual, AbsolutePixels)

// How a framework-drawn menu places its elements: in a row, in a column, or each at its own
// position.
enum class MenuLayout : int { Horizontal = 0, Vertical = 1, UserDefined = 2 };
BOOST_DESCRIBE_ENUM(MenuLayout, Horizontal, Vertical, UserDefined)

// How an element places its slots.
enum class ElementOrientation : int { Horizontal = 0, Vertical = 1, Grid = 2 };
BOOST_DESCRIBE_ENUM(ElementOrientation, Horizontal, Vertical, Grid)

// How option and item slots show an entry: its text, its icon, or both.
enum class ConversationDisplayType : int { TextOnly = 0, IconOnly = 1, IconAndText = 2 };
BOOST_DESCRIBE_ENUM(ConversationDisplayType, TextOnly, IconOnly, IconAndText)

}  // namespace Kelv
