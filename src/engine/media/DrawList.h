#pragma once
// The draw list: what one frame shows, as ordered commands that a backend replays. Built at the
// frame's render phase (before OnGUI).
//
// Order (decided once; the same order decides which overlapping 2D collider a tap hits):
// 1. Sprites of the scene through the main camera, back to front by sortingLayer, then
//    sortingOrder (both ascending), then distance from the camera (farther first), then creation
//    order (objects, then components in attach order).
// 2. Canvases in the order of Canvas.h (camera canvases, then overlays; sortingOrder; creation),
//    each with its graphics in hierarchy pre-order (components in attach order).
// 3. Screen overlays added during OnGUI (full-screen fades, aspect-ratio bars), in call order.
//    They are kept until the next frame's render phase, so a list rebuilt after the frame (a
//    screenshot) still shows them.
// Without a main camera no sprites are drawn.
//
// All coordinates are screen pixels with the origin at the TOP-LEFT. Commands refer to textures
// and fonts by asset pointer, and to text by a view into its component: valid until that text
// changes or the frame ends. The list is reused frame to frame and keeps its capacity.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/media/Rect.h"
#include "engine/media/Text.h"

namespace engine {

class Component;
class Font;
class Texture;

enum class DrawKind : std::uint8_t { Quad, Text };
enum class DrawSpace : std::uint8_t { World, Screen };

struct DrawCommand {
    DrawKind kind = DrawKind::Quad;
    DrawSpace space = DrawSpace::Screen;
    // Quad: the picture (null: fill with the colour) and its part, texture pixels, top-left origin.
    const Texture* texture = nullptr;
    Rect source;
    // Text: the font (null: the backend's default), size in pixels, alignment inside rect.
    const Font* font = nullptr;
    std::string_view text;
    float fontSize = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;

    Color color = Color::white();
    // The destination before rotation: rotate it by `rotation` degrees clockwise about its
    // centre, after mirroring it left-right when flipX is set.
    Rect rect;
    float rotation = 0;
    bool flipX = false;
    // The same placement as corners: where the source's top-left, top-right, bottom-right and
    // bottom-left land (exact also under shear).
    std::array<Vector2, 4> quad{};
    // The renderer, image or text this command draws.
    const Component* origin = nullptr;
};

// Where a quad's source top-left, top-right, bottom-right and bottom-left land, in game
// pixels: its quad, or for a command built by hand with only the rect form, the rect turned by
// its rotation and flip.
std::array<Vector2, 4> CornersOf(const DrawCommand& command);

class DrawList {
public:
    // This frame's list; built now when the render phase has not built it yet this frame.
    static const DrawList& Current();
    // Rebuilds the current list from the scene now.
    static const DrawList& Rebuild();

    const std::vector<DrawCommand>& commands() const { return items; }
    std::size_t size() const { return items.size(); }
    bool empty() const { return items.empty(); }
    const DrawCommand& operator[](std::size_t i) const { return items[i]; }

    int screenWidth = 0;
    int screenHeight = 0;
    // The main camera's background (black without one).
    Color clearColor = Color::black();
    bool hasCamera = false;
    std::int64_t frame = -1;

    // Empties the list, keeping its capacity.
    void Clear();
    void Add(const DrawCommand& command) { items.push_back(command); }

    // From OnGUI: draws `command` (screen space) over everything of this frame.
    static void AddOverlay(const DrawCommand& command);
    // A quad over `rect` (screen pixels, top-left origin) showing `texture` (null: a fill of the
    // colour) tinted by `color`.
    static void AddOverlay(const Texture* texture, Rect rect, Color color);

private:
    std::vector<DrawCommand> items;
};

}  // namespace engine
