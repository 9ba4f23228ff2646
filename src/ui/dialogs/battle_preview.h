#pragma once
// The head of a battle file as the new-game dialog previews it: name, icon,
// weather, breaking points, captures, army names and history. Plain C++; the
// read is bounded and never touches the battle state.

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace cb {

struct BattlePreview {
    std::string battleName;
    std::string battleIcon;
    int initiativeSide = 1;
    int weather = 0;
    std::array<int, 3> armyBreakPoint{0, 0, 0};
    std::array<int, 3> capturesNeeded{0, 0, 0};
    std::array<std::string, 3> sideName{};
    std::vector<std::string> history; // 100 lines
};

// The battle name at the head of a battle file; nullopt when it cannot be opened.
std::optional<std::string> ReadBattleName(const std::string& path);
// The preview of a battle file; nullopt when it cannot be opened or is cut
// short before the end of its history text.
std::optional<BattlePreview> ReadBattlePreview(const std::string& path);
// The same from the bytes at the head of a file.
std::optional<BattlePreview> DecodeBattlePreview(const std::vector<unsigned char>& head);

// The battle files ("*.btl", any case) of a folder, sorted by name (full paths).
// At most `cap` are listed.
std::vector<std::string> ListBattleFiles(const std::string& folder, std::size_t cap = 5000);

} // namespace cb
