#include "game/puzzles/PuzzlesTypes.h"

#include "actions/ActionListAsset.h"
#include "engine/loader/LoaderRegistry.h"
#include "engine/media/Sprite.h"
#include "game/puzzles/ColorChanger.h"
#include "game/puzzles/CountUp.h"
#include "game/puzzles/Danro.h"
#include "game/puzzles/InputNumber.h"
#include "game/puzzles/LetterController.h"
#include "game/puzzles/MashroomChanger.h"
#include "game/puzzles/MatchRotate.h"
#include "game/puzzles/MoveBlock.h"
#include "game/puzzles/RotateObj.h"
#include "game/puzzles/ScaleController.h"
#include "game/puzzles/SizeChanger.h"
#include "game/puzzles/SpriteChanger.h"
#include "game/puzzles/SpriteController.h"
#include "game/puzzles/TapBase.h"
#include "game/puzzles/TapSequence.h"

void RegisterPuzzlesTypes() {
    using engine::loader::RegisterComponent;
    RegisterComponent<TapBase>("TapBase").Method("Check", &TapBase::Check);
    RegisterComponent<CountUp>("CountUp").Base<TapBase>().Method("Tap", &CountUp::Tap);
    RegisterComponent<LetterController>("LetterController").Base<TapBase>().Method("Tap", &LetterController::Tap);
    RegisterComponent<InputNumber>("InputNumber").Method("Tap", &InputNumber::Tap).Method("Enter", &InputNumber::Enter);
    RegisterComponent<TapSequence>("TapSequence").Method("Tap", &TapSequence::Tap).Method("Check", &TapSequence::Check);

    RegisterComponent<RotateObj>("RotateObj").Method("Tap", &RotateObj::Tap);
    RegisterComponent<MatchRotate>("MatchRotate").Method("Tap", &MatchRotate::Tap).Method("Check", &MatchRotate::Check);
    RegisterComponent<SizeChanger>("SizeChanger").Method("Tap", &SizeChanger::Tap);
    RegisterComponent<SpriteChanger>("SpriteChanger")
        .Method("Tap", &SpriteChanger::Tap)
        .Method("Check", &SpriteChanger::Check);
    RegisterComponent<MashroomChanger>("MashroomChanger")
        .Method("Tap", &MashroomChanger::Tap)
        .Method("Check", &MashroomChanger::Check);
    RegisterComponent<ColorChanger>("ColorChanger").Base<TapBase>().Method("Tap", &ColorChanger::Tap);
    RegisterComponent<ScaleController>("ScaleController").Base<TapBase>().Method("Tap", &ScaleController::Tap);
    RegisterComponent<MoveBlock>("MoveBlock").Method("Tap", &MoveBlock::Tap).Method("Check", &MoveBlock::Check);
    RegisterComponent<Danro>("Danro").Method("Tap", &Danro::Tap).Method("Check", &Danro::Check);
    RegisterComponent<SpriteController>("SpriteController")
        .Method("SpriteAppear", &SpriteController::SpriteAppear)
        .Method("ChangeLeftRightSprite", &SpriteController::ChangeLeftRightSprite)
        .Method("ChangeColor", &SpriteController::ChangeColor)
        .Method("RotateSprite", &SpriteController::RotateSprite)
        .Method("Check", &SpriteController::Check);
}
