#pragma once
// Short sprite animations played over the scaled map: musket smoke,
// explosions and the falling flags of a destroyed unit. The rules queue one at
// a cell and carry on; the window's 60 ms timer calls AnimationTick, which
// draws one frame of every queued animation on a copy of the scaled map.

#include "game/battle_state.h"
#include "ui/map_renderer.h"
#include "ui/system_images.h"

#include <QImage>

#include <array>
#include <vector>

namespace cb {

struct hexAnimationType_struct {
    int frame = -1;
    int frameCount = 0;
    int hex = -1;
    int animType = 0;
    bool active = true;
};

struct AnimationClass {
    std::vector<hexAnimationType_struct> queue;
    std::array<int, kAnimTypes> framesPerRow{8, 8, 3, 6, 6};
    std::array<int, kAnimTypes> frameCount{64, 36, 9, 18, 18};
    QImage picture; // the last frame shown
};

// Appends an animation of `type` at `cell`; false for an unknown type.
bool QueueAnimation(AnimationClass& a, int type, int cell);

// One frame of every queued animation. Returns false once the queue has
// emptied: the caller stops the timer and the map is redrawn (redrawPending).
bool AnimationTick(BattleState& b, AnimationClass& a, const MapCanvas& c, const SystemImages& sys);

} // namespace cb
