/*
 * Chooses and draws the picture of a graphic element. A Normal graphic draws its own `graphic`;
 * the other types draw localTexture, which PreDisplay keeps up to date for documents and Display
 * then reads. While localTexture is null, those types draw nothing beyond the base element.
 */
#include "menus/MenuGraphic.h"

#include "core/KelvDebug.h"
#include "core/ViriZeredoz.h"
#include "engine/Time.h"
#include "menus/Document.h"
#include "menus/RuntimeDocuments.h"
#include "options/Options.h"

namespace Kelv {

void MenuGraphic::OnMenuTurnOn(Menu& menu) {
    MenuElement::OnMenuTurnOn(menu);
    // Fetches the document's picture at once, so it is there before the first draw. PreDisplay
    // ignores all three arguments here.
    PreDisplay(0, Options::GetLanguage(), false);
}

void MenuGraphic::PreDisplay(int, int, bool) {
    switch (graphicType) {
        case Kelv_GraphicType::Normal: return;
        case Kelv_GraphicType::DialoguePortrait:
            KelvDebug::NotAvailableYet("Speaker portraits in menus (Speech.GetPortrait)");
            return;
        case Kelv_GraphicType::DocumentTexture: {
            if (!engine::Time::IsGameRunning()) return;
            const RuntimeDocuments* documents = ViriZeredoz::runtimeDocuments();
            const Document* open = documents ? documents->ActiveDocument() : nullptr;
            // With no document open the last picture stays. An open document without a texture
            // sets null, which clears it.
            if (open && open->texture != localTexture) localTexture = open->texture;
            return;
        }
    }
}

void MenuGraphic::Display(const MenuDraw& draw, int slot, bool isActive) {
    MenuElement::Display(draw, slot, isActive);
    const engine::Rect r = GetSlotRectOnScreen(slot);
    if (graphicType == Kelv_GraphicType::Normal) {
        graphic.DrawAsInteraction(draw, r, isActive);
    } else if (localTexture) {
        draw.Quad(localTexture, r, engine::Color::white());
    }
}

void MenuGraphic::RecalculateSize() {
    graphic.Reset();
    MenuElement::RecalculateSize();
}

void MenuGraphic::SetNormalGraphicTexture(engine::Texture* texture) {
    // The other types don't draw `graphic`, so the call leaves them untouched.
    if (graphicType != Kelv_GraphicType::Normal) return;
    graphic.texture = texture;
    graphic.ClearCache();
}

}  // namespace Kelv
