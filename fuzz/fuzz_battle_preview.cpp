// Reads fuzzed bytes as the new-game dialog does when it lists battles: the
// name at the head of the file and the preview (icon, weather, breaking
// points, captures, army names and history), each with its own bounded read.

#include "fuzz_util.h"
#include "game/battle_state.h"
#include "ui/dialogs/battle_preview.h"

#include <cstdint>

using namespace cb;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = fuzz::PathIn(kScenariosDir, "fuzz.btl");
    fuzz::WriteInput(path, data, size);
    const std::optional<std::string> name = ReadBattleName(path);
    fuzz::Check(name.has_value(), "a file that is there gives no name");
    fuzz::Check(name->size() <= kMaxStringBytes, "name longer than a string may be");
    const std::optional<BattlePreview> p = ReadBattlePreview(path);
    const std::optional<BattlePreview> fromBytes = DecodeBattlePreview(Bytes(data, data + size));
    fuzz::Check(p.has_value() == fromBytes.has_value(), "the file and its bytes preview differently");
    if (!p)
        return 0;
    fuzz::Check(p->battleName == *name, "the preview names another battle");
    fuzz::Check(p->history.size() == static_cast<std::size_t>(kHistoryLines), "history is not 100 lines");
    for (const std::string& line : p->history)
        fuzz::Check(line.size() <= static_cast<std::size_t>(kHistoryLineMax), "history line too long");
    for (const std::string* s : {&p->battleIcon, &p->sideName[1], &p->sideName[2]})
        fuzz::Check(s->size() <= kMaxStringBytes, "text longer than a string may be");
    return 0;
}
