#pragma once
// Captions and object names of the terrain window's controls, shared by the
// file that builds the window and the one that runs it.

namespace cb::terrain_window {

inline constexpr const char* kTypeCaption[5] = {"Primary", "Secondary", "Linear", "Transitions",
                                                "Specialized"};
inline constexpr const char* kTypeName[5] = {"placePrimeCB", "placeSecCB", "placeLineCB", "placeTransCB",
                                             "placeMiscCB"};
inline constexpr const char* kWindowCaption[5] = {"Primary Terrain", "Secondary Terrain",
                                                  "Place Linear Terrain", "Place Transitions",
                                                  "Place Specialized Terrain"};
// Terrain effects steppers: Atk Modifier, LOS Blk Pts, Move Type, Elevation/AGL.
struct TecSpec {
    const char* caption;
    const char* stepper;
    const char* label;
    int min, max, step;
};
inline constexpr TecSpec kTec[4] = {{"Atk Modifier", "udDef", "DefLbl", -3, 3, 1},
                                    {"LOS Blk Pts", "udAtk", "AtkLbl", 0, 100, 5},
                                    {"Move Type", "udCpm", "CpmLbl", 0, 3, 1},
                                    {"Elevation/AGL", "udElv", "ElvLbl", -1, 4, 1}};
enum TecRow { kAtk, kLos, kMove, kElev };
// Merge ids of the window's streams of edits.
inline constexpr int kMergeTecStep = 6200;
inline constexpr int kMergeSymName = 6210;

} // namespace cb::terrain_window
