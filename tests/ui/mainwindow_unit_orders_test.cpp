// The unit orders as the player finds them: guns thrown into disorder can be
// reformed, and a greyed "Reform" says why in its hint.

#include "main_window_fixture.h"

namespace cb::test {
namespace {

TEST_F(MainWindowTest, DisorderedGunsReformAndAGreyedReformSaysWhy)
{
    BeginNewGame("cowpens.btl", "rbNeither");
    ASSERT_EQ(b().opMode, "GAME");
    BattleState& s = b();
    int gun = -1;
    for (int u = 0; u < s.units.size() && gun < 0; ++u)
        if (s.units[u].side == s.activeSide && s.units[u].status > 0 && ValidCell(s, s.units[u].hex))
            gun = u;
    ASSERT_GE(gun, 0);
    unit_struct& g = s.units[gun];
    g.unitType = Artillery;
    g.status = Disordered;
    g.actionPoints = g.actionPointsLeft = 1;
    s.cmndPtsLeft = 5;
    Click(g.hex);
    ASSERT_EQ(s.selUnit, gun);
    QToolButton* reform = Button("SB_REFORM");
    ASSERT_TRUE(reform->isEnabled());
    EXPECT_EQ(reform->toolTip(), "Reform");
    QTest::mouseClick(reform, Qt::LeftButton);
    EXPECT_EQ(s.cmndPtsLeft, 3);
    EXPECT_EQ(g.actionPointsLeft, 0);

    // Whatever the roll gave, a unit that has acted cannot reform again.
    g.status = Disordered;
    Click(g.hex);
    ASSERT_EQ(s.selUnit, gun);
    EXPECT_FALSE(reform->isEnabled());
    EXPECT_EQ(reform->toolTip(), "Reform: this unit has already acted this segment");
    g.status = Ready;
    Click(g.hex);
    EXPECT_EQ(reform->toolTip(), "Reform: only a disordered unit reforms");
}

} // namespace
} // namespace cb::test
