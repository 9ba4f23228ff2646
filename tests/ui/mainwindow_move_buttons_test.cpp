// The two movement buttons as the player sees them: the one captioned
// "Advance" takes the area towards the enemy and "Retreat" towards home, for
// either army of the battles that come with the game.

#include "main_window_fixture.h"
#include "rules/turn.h"

#include <cstdlib>

namespace cb::test {
namespace {

// How far the side's units in play stand from their own edge, in rows.
int RowsFromHome(const BattleState& s, int side)
{
    const int home = side == s.upperMapSide ? 0 : s.mapRows - 1;
    int sum = 0;
    for (const unit_struct& u : s.units)
        if (u.side == side && u.status > 0 && ValidCell(s, u.hex))
            sum += std::abs(u.hex / s.mapCols - home);
    return sum;
}

TEST_F(MainWindowTest, AdvanceGoesTowardsTheEnemyAndRetreatTowardsHome)
{
    for (const char* battle : {"cowpens.btl", "drill field.btl"}) {
        BeginNewGame(battle, "rbNeither");
        ASSERT_EQ(b().opMode, "GAME") << battle;
        BattleState& s = b();
        for (int side : {1, 2}) {
            SCOPED_TRACE(std::string(battle) + ", side " + std::to_string(side));
            s.activeSide = side;
            for (const char* caption : {"Advance", "Retreat"}) {
                AllocateCommandPoints(s, side, false);
                s.cmndPtsLeft = 99;
                LayOutMoveButtons(s);
                ShowArea(s, 0, true);
                QToolButton* button = Captioned(*w, caption);
                ASSERT_NE(button, nullptr) << caption;
                ASSERT_TRUE(button->isEnabled()) << caption;
                const int before = RowsFromHome(s, side);
                QTest::mouseClick(button, Qt::LeftButton);
                if (std::string(caption) == "Advance")
                    EXPECT_GT(RowsFromHome(s, side), before);
                else
                    EXPECT_LT(RowsFromHome(s, side), before);
            }
        }
    }
}

} // namespace
} // namespace cb::test
