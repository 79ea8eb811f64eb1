/*
 * Turns a choice of facing directions into a table of angular sectors and finds the suffix for an
 * angle in it. CalcDirections sets the flags from the mode, then rebuilds spriteDirections in
 * ascending angle order, which the look-up relies on. A later change to the mode or the flags
 * takes effect once CalcDirections runs again. The suffix handed out is a view into the table, so
 * it must not be kept across a rebuild.
 */
#include "input/SpriteDirectionData.h"

namespace Kelv {

SpriteDirectionData::SpriteDirectionData(bool doDirections, bool doDiagonals) : isUpgraded(true) {
    directions = !doDirections ? Directions::None : doDiagonals ? Directions::Eight : Directions::Four;
    CalcDirections();
}

void SpriteDirectionData::CalcDirections() {
    switch (directions) {
        case Directions::Eight: down = left = right = up = downLeft = upLeft = upRight = downRight = true; break;
        case Directions::Four:
            down = left = right = up = true;
            downLeft = upLeft = upRight = downRight = false;
            break;
        case Directions::None:
            down = left = right = up = downLeft = upLeft = upRight = downRight = false;
            spriteDirections.clear();
            return;
        // Custom keeps the flags as they were set, so down and left alone give a table of two.
        case Directions::Custom: break;
    }
    const struct {
        bool present;
        const char* suffix;
        float angle;
    } order[] = {{down, "D", 0}, {downLeft, "DL", 45}, {left, "L", 90},   {upLeft, "UL", 135},
                 {up, "U", 180}, {upRight, "UR", 225}, {right, "R", 270}, {downRight, "DR", 315}};
    std::vector<SpriteDirection> table;
    for (const auto& d : order) {
        if (d.present) table.emplace_back(d.suffix, d.angle);
    }
    // A single entry keeps maxAngle 0; the look-up answers with it before reading an edge.
    if (table.size() >= 2) {
        for (std::size_t i = 0; i < table.size(); ++i) {
            float next = table[(i + 1) % table.size()].angle;
            if (next < table[i].angle) next += 360;
            float edge = (table[i].angle + next) / 2;
            // Needed for Custom only: entries at 225 and 270 give the last one (270 + 585) / 2 =
            // 427.5, stored as 67.5.
            if (edge > 360) edge -= 360;
            table[i].maxAngle = edge;
        }
    }
    spriteDirections = std::move(table);
}

std::string_view SpriteDirectionData::GetDirectionalSuffix(float angle) const {
    if (spriteDirections.empty()) return {};
    if (angle > 360) angle -= 360;
    if (angle < 0) angle += 360;
    if (spriteDirections.size() == 1) return spriteDirections.front().suffix;
    const std::size_t last = spriteDirections.size() - 1;
    for (std::size_t i = 0; i <= last; ++i) {
        const SpriteDirection& entry = spriteDirections[i];
        if (i == last) {
            if (entry.maxAngle >= angle) return entry.suffix;
            // Beyond the last edge the first sector begins again: with eight directions, 350 is
            // above 337.5 and above 22.5 + 180, so it gives D.
            if (spriteDirections.front().maxAngle + 180 < angle) return spriteDirections.front().suffix;
            return entry.suffix;
        }
        const SpriteDirection& next = spriteDirections[i + 1];
        // Catches a last sector whose edge wrapped past 360: with edges 247.5 and 67.5, an angle
        // of 30 belongs to the second entry although it is below 247.5 as well.
        if (next.maxAngle > angle && next.maxAngle < entry.maxAngle) return next.suffix;
        if (entry.maxAngle >= angle) return entry.suffix;
    }
    return spriteDirections.back().suffix;
}

}  // namespace Kelv
