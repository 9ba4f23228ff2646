#include "editor/objective_edit.h"

#include "game/record_io.h"

#include <algorithm>

namespace cb {

int ObjectiveAt(const BattleState& b, int cell)
{
    if (!ValidCell(b, cell))
        return -1;
    const int v = b.cells[cell].vptIdx;
    return v >= 0 && v < b.vpts.size() && b.vpts[v].hex == cell ? v : -1;
}

namespace {

// How well a terrain symbol names a place, from the category code its name
// begins with: works, bridges and fords first, then buildings, woods and
// fields, then the ground itself; lines (roads, streams, ridges, edges) and
// the look-only cover (grass, brush, reeds, boulders, scattered trees) last.
int PlaceRank(const std::string& name)
{
    if (name.size() < 4)
        return 0;
    const std::string category = name.substr(0, 2), type = name.substr(0, 4);
    if (category == "08")
        return 3;
    if (category == "02")
        return type == "0203" || type == "0212" || type == "0213" || type == "0214" || type == "0221" ? 0 : 2;
    return category == "01" ? 1 : 0;
}

} // namespace

ObjectiveValues NewObjectiveValues(const BattleState& b, int cell)
{
    ObjectiveValues v;
    if (!ValidCell(b, cell))
        return v;
    const auto& layers = b.cells[cell].terrain;
    int best = -1;
    for (int layer = 6; layer >= 0; --layer) {
        const int s = layers[layer];
        if (s < 0 || s >= b.terrainSet.symCount())
            continue;
        const int rank = PlaceRank(b.terrainSet.symbols[s].name);
        if (rank > best) {
            best = rank;
            v.symbol = s;
        }
    }
    return v;
}

int SetObjective(BattleState& b, int cell, const ObjectiveValues& v)
{
    if (!ValidCell(b, cell))
        return -1;
    int index = ObjectiveAt(b, cell);
    if (index < 0) {
        if (b.vpts.size() >= kMaxVictoryHexes)
            return -1;
        b.vpts.push_back(VPts_struct{});
        index = b.vpts.size() - 1;
        b.cells[cell].vptIdx = index;
    }
    VPts_struct& o = b.vpts[index];
    o.hex = cell;
    o.name = v.name.substr(0, kObjectiveNameMax);
    o.points = std::clamp(v.points, 0, kObjectivePointsMax);
    o.symbol = v.symbol >= 0 && v.symbol < b.terrainSet.symCount() ? v.symbol : NewObjectiveValues(b, cell).symbol;
    return index;
}

void RemoveObjective(BattleState& b, int cell)
{
    const int index = ObjectiveAt(b, cell);
    if (index < 0)
        return;
    b.vpts.erase(index);
    for (hextype_struct& c : b.cells) {
        if (c.vptIdx == index)
            c.vptIdx = -1;
        else if (c.vptIdx > index)
            --c.vptIdx;
    }
}

} // namespace cb
