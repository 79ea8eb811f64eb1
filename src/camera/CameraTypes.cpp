/*
 * Makes the camera components known to the component registry, with a short summary and, for some
 * of them, a rule that examines their data. RegisterCameraTypes is the entry point; the rules are
 * lambdas that get a component and a Checker, and they report problems to the Checker without
 * changing the component. Two helpers phrase the common range checks, so that a message names the
 * field, the expected range and the value found.
 */
#include "camera/CameraTypes.h"

#include "camera/AlignToCamera.h"
#include "camera/BackgroundCamera.h"
#include "camera/BackgroundImage.h"
#include "camera/BackgroundImageUI.h"
#include "camera/FollowTintMap.h"
#include "camera/GameCamera2D.h"
#include "camera/GameCamera2DDrag.h"
#include "camera/LimitVisibility.h"
#include "camera/MainCamera.h"
#include "camera/MainCameraMixer.h"
#include "camera/Parallax2D.h"
#include "camera/SpriteFader.h"
#include "camera/TintMap.h"
#include "camera/_Camera.h"
#include "core/KelvRegistration.h"
#include "save/ConstantID.h"
#include "engine/NumberText.h"
#include "engine/loader/Checker.h"
#include "engine/media/Canvas.h"
#include "engine/media/Image.h"
#include "engine/media/Texture.h"
#include "engine/media/VideoClip.h"
#include "engine/media/VideoPlayer.h"

namespace Kelv {

namespace {

using engine::loader::Checker;

// Bounds given the wrong way round are used swapped at run time; in data they are a slip.
void BoundsInOrder(Checker& check, const char* minField, float min, const char* maxField, float max) {
    // Equal bounds pass. With minX 5 and maxX 3 the problem is filed under minX and quotes both
    // numbers.
    if (min <= max) return;
    check.Problem(minField, std::string("expected at most ") + maxField + " (" + engine::FormatFloat(max) + "), got " +
                                engine::FormatFloat(min));
}

// Zero passes. The why text goes into the message and tells whoever edits the data what a negative
// value would do.
void NotNegative(Checker& check, const char* field, float value, const char* why) {
    if (value >= 0) return;
    check.Problem(field, std::string("expected 0 or more (") + why + "), got " + engine::FormatFloat(value));
}

}  // namespace

void RegisterCameraTypes() {
    EnsureCoreResetHooks();
    RegisterKelvComponent<MainCamera>("MainCamera").Summary("The camera the player sees through: follows or switches game cameras, fades, shakes and cross-fades.");
    RegisterKelvComponent<_Camera>("_Camera")
        .Summary("A game camera that the main camera can switch to or cross-fade to.")
        .Rule([](const _Camera& camera, Checker& check) {
            // A save records the game camera the main camera looks through by this number.
            if (!check.InScene()) return;
            // One ConstantID with a nonzero number on the same object is enough. A camera checked
            // outside a scene has already left at the test above.
            for (const ConstantID* id : check.Components<ConstantID>()) {
                if (id->constantID != 0 && check.SameObject(*id, camera)) return;
            }
            // The field name is empty because the problem lies with the object, not with one of
            // the camera's own fields.
            check.Problem("", "expected a ConstantID other than 0 on '" + check.ObjectName(camera) +
                                  "': saves record the camera in use by it");
        });
    RegisterKelvComponent<GameCamera2D>("GameCamera2D").Summary("A 2D game camera that follows a target within limits, with offsets and damping.").Base<_Camera>();
    RegisterKelvComponent<GameCamera2DDrag>("GameCamera2DDrag")
        .Base<_Camera>()
        .Summary("A 2D game camera the player drags around the room, with inertia and soft edges.")
        .Rule([](const GameCamera2DDrag& c, Checker& check) {
            // Bounds are compared just for an axis whose lock is Limited, so leftover numbers on
            // another axis raise no problem.
            if (c.xLock == RotationLock::Limited) BoundsInOrder(check, "minX", c.minX, "maxX", c.maxX);
            if (c.yLock == RotationLock::Limited) BoundsInOrder(check, "minY", c.minY, "maxY", c.maxY);
            // The speed, acceleration and deceleration checks run whatever the lock is, and zero
            // is accepted in all six.
            NotNegative(check, "xSpeed", c.xSpeed, "a negative speed drags the view the wrong way");
            NotNegative(check, "ySpeed", c.ySpeed, "a negative speed drags the view the wrong way");
            NotNegative(check, "xAcceleration", c.xAcceleration, "the view would never follow the finger");
            NotNegative(check, "yAcceleration", c.yAcceleration, "the view would never follow the finger");
            NotNegative(check, "xDeceleration", c.xDeceleration, "the view would never come to rest");
            NotNegative(check, "yDeceleration", c.yDeceleration, "the view would never come to rest");
        });
    RegisterKelvComponent<Parallax2D>("Parallax2D")
        .Summary("A layer that follows the camera (or the pointer) by depth, so it scrolls at its own rate.")
        .Rule([](const Parallax2D& p, Checker& check) {
            // The limit flags gate these checks: with limitX off, minX 5 and maxX 3 go unreported.
            if (p.limitX) BoundsInOrder(check, "minX", p.minX, "maxX", p.maxX);
            if (p.limitY) BoundsInOrder(check, "minY", p.minY, "maxY", p.maxY);
        });
    RegisterKelvComponent<LimitVisibility>("LimitVisibility")
        .Summary("Shows the object's drawables only while the main camera looks through one of limitToCameras.");
    RegisterKelvComponent<AlignToCamera>("AlignToCamera")
        .Summary("Turns the object to face a game camera at creation, at a kept distance and apparent size.");
    RegisterKelvComponent<SpriteFader>("SpriteFader")
        .Summary("Fades the object's sprite or UI graphic (affectChildren: all below too) in or out.");
    RegisterKelvComponent<TintMap>("TintMap").Summary(
        "A picture over the floor plan (its box collider) that says how sprites are coloured where they stand.");
    // LateUpdate of this component samples the map at the object's position, so its place in the
    // run order decides whether it sees a move made in the same frame.
    RegisterKelvComponent<FollowTintMap>("FollowTintMap")
        .ExecutionOrder(FollowTintMap::kExecutionOrder)
        .Summary("Colours the object's sprites by a tint map at its position, with a strength that can fade.");
    // The mixer registers itself through its own static function, so changes to its registration
    // belong in that class.
    MainCameraMixer::Register();
    RegisterKelvComponent<BackgroundCamera>("BackgroundCamera")
        .Summary("The camera that draws only the background layer, in the main camera's viewport.");
    RegisterKelvComponent<BackgroundImage>("BackgroundImage")
        .Summary("A full-screen background picture or looping video that a game camera turns on and off.");
    // This string names the component type. It is spelled like kTemplateName, which names the
    // resource that Instance loads, and that resource has to contain this component.
    RegisterKelvComponent<BackgroundImageUI>("BackgroundImageUI")
        .Summary("The shared canvas that shows the current background (the BackgroundImageUI template).");
}

}  // namespace Kelv
