// corvane-battles: without a sub-command it opens the game window (with the
// saved game named, if one is); the
// sub-commands dump, build, simulate, replay, odds and netplay run without one.

#include "app/cli/commands.h"

#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#ifndef CB_NO_UI
#include "ui/gui_main.h"
#endif

namespace {

// Prints the usage text to standard error; main uses it both for help, returning 0, and for
// arguments it cannot run, returning 2.
void Usage()
{
    std::cerr << "usage: corvane-battles [GAME.cgme|TURN.cbt] open the game window (and the saved game or\n"
                 "                                            the turn file of a game by e-mail)\n"
                 "       corvane-battles --test-play BATTLE.btl\n"
                 "                                            a game of the battle at once (the Builder's Test Play)\n"
                 "       corvane-battles dump FILE            print a battle, saved game, symbol set,\n"
                 "                                            terrain effects file or games list as JSON\n"
                 "       corvane-battles build JSON OUT.btl   write a battle file from dumped JSON\n"
                 "       corvane-battles simulate BATTLE.btl [--games N] [--seed S] [--log FILE] [--check]\n"
                 "                                            [--record DIR] [--skill1 SKILL] [--skill2 SKILL]\n"
                 "       corvane-battles tournament --a SKILL --b SKILL --games N --seed S BATTLE.btl...\n"
                 "                                            play skill A against skill B, sides swapped\n"
                 "                                            every game (SKILL: easy, normal or hard)\n"
                 "       corvane-battles replay GAME.cgme --check [--battle BATTLE.btl]\n"
                 "                                            play a saved game's record again and compare\n"
                 "       corvane-battles odds BATTLE.btl --attacker UNIT --defender UNIT [--fire|--attack]\n"
                 "                                            print the odds of a fire or close combat as JSON\n"
                 "       corvane-battles netplay --host PORT --computer [--seed S] [--side 1|2] BATTLE.btl\n"
                 "       corvane-battles netplay --join HOST:PORT --computer\n"
                 "                                            a network game, the computer on each side; prints\n"
                 "                                            what simulate prints for the battle and seed\n";
}

} // namespace

// Dispatches on the first argument alone: a known sub-command gets the arguments that follow it
// and its return value becomes the exit code; anything else, or no argument, opens the game window
// with the full argv unless the build has no UI.
int main(int argc, char** argv)
{
    if (argc >= 2) {
        const std::string cmd = argv[1];
        // The arguments after the sub-command name, so each Run function sees only its own options
        // and files.
        const cb::Args rest(argv + 2, argv + argc);
        if (cmd == "dump")
            return cb::RunDump(rest);
        if (cmd == "build")
            return cb::RunBuild(rest);
        if (cmd == "simulate")
            return cb::RunSimulate(rest);
        if (cmd == "tournament")
            return cb::RunTournament(rest);
        if (cmd == "replay")
            return cb::RunReplay(rest);
        if (cmd == "odds")
            return cb::RunOdds(rest);
#ifdef CB_HAVE_NET
        // Only built in with network support; without it, "netplay" is handled like any other
        // unknown word.
        if (cmd == "netplay")
            return cb::RunNetplay(rest);
#endif
        // Help still goes to standard error but exits with 0.
        if (cmd == "--help" || cmd == "-h" || cmd == "help") {
            Usage();
            return 0;
        }
#ifdef CB_NO_UI
        // A build without UI cannot treat an unknown first word as a file to open, so it refuses
        // it with exit code 2.
        Usage();
        return 2;
#endif
    }
#ifdef CB_NO_UI
    Usage();
    return 2;
#else
    // The whole argv goes to the window, so a first argument that is no sub-command, such as a
    // saved game or --test-play, is left for it to read.
    return cb::RunGui(argc, argv);
#endif
}
