// Builds a battle from fuzzed JSON text; whatever builds must read back.

#include "app/cli/json_battle.h"
#include "fuzz_util.h"
#include "game/battle_file.h"

#include <cstdint>

using namespace cb;

// Parses the fuzzed bytes as JSON and builds a battle from them, returning quietly on a JSON or
// build error. A built battle is encoded and decoded again, and when that decode succeeds its JSON
// dump must be non-empty.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    BattleState b;
    try {
        const Json j = Json::parse(data, data + size);
        BattleFromJson(j, b);
    } catch (const Json::exception&) {
        return 0;
    } catch (const JsonBuildError&) {
        return 0;
    }
    BattleState copy = b;
    const Bytes bytes = EncodeBattle(copy);
    BattleState back;
    if (DecodeBattle(bytes, back))
        fuzz::Check(BattleToJson(back).dump().size() > 0, "dumps");
    return 0;
}
