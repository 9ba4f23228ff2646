#pragma once
// Sub-commands of corvane-battles that run without a window. Each takes the
// arguments after its own name and returns the process exit code.

#include <string>
#include <vector>

namespace cb {

using Args = std::vector<std::string>;

int RunDump(const Args& args);     // dump FILE
int RunBuild(const Args& args);    // build JSON OUT.btl
int RunSimulate(const Args& args); // simulate BATTLE.btl [--games N] [--seed S] [--log FILE] [--check] [--record DIR]
                                   //          [--skill1 SKILL] [--skill2 SKILL]
int RunTournament(const Args& args); // tournament --a SKILL --b SKILL --games N --seed S BATTLE.btl...
int RunReplay(const Args& args);   // replay GAME.cgme --check [--battle BATTLE.btl]
int RunOdds(const Args& args);
#ifdef CB_HAVE_NET
int RunNetplay(const Args& args); // netplay --host PORT --computer [--seed S] BATTLE.btl | --join HOST:PORT --computer
#endif     // odds BATTLE.btl --attacker UNIT --defender UNIT [--fire|--attack]

} // namespace cb
