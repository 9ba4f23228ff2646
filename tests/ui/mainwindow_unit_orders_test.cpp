// The unit orders as the player finds them: guns thrown into disorder can be
// reformed, and a greyed "Reform" or "Reinforce" says why in its hint.

#include "main_window_fixture.h"
#include "map/hexgrid.h"

namespace cb::test {
namespace {

// The first active unit on a valid cell is made into disordered artillery with one action point.
// Reform then applies to it.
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
    // With 5 command points, the 3 left after reforming show the order costs 2. It also uses the
    // unit's only action point.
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
    // Hints are recomputed on selection, so the unit is clicked again after each direct change to
    // its state.
    Click(g.hex);
    ASSERT_EQ(s.selUnit, gun);
    EXPECT_FALSE(reform->isEnabled());
    EXPECT_EQ(reform->toolTip(), "Reform: this unit has already acted this segment");
    g.status = Ready;
    Click(g.hex);
    // This Ready unit has also already acted. The disorder reason is the one shown in that case.
    EXPECT_EQ(reform->toolTip(), "Reform: only a disordered unit reforms");
}

TEST_F(MainWindowTest, AGreyedReinforceSaysWhy)
{
    BeginNewGame("cowpens.btl", "rbNeither");
    ASSERT_EQ(b().opMode, "GAME");
    BattleState& s = b();
    int unit = -1;
    // The unit is chosen Ready, not a leader, on a valid cell and with no adjacent enemy, so none
    // of these blocks Reinforce. Only the cases below decide it.
    for (int u = 0; u < s.units.size() && unit < 0; ++u)
        if (s.units[u].side == s.activeSide && s.units[u].status == Ready && !s.units[u].isLeader &&
            ValidCell(s, s.units[u].hex) && !HasAdjacentEnemy(s, u))
            unit = u;
    ASSERT_GE(unit, 0);
    unit_struct& m = s.units[unit];
    m.strength = 20;
    m.losses = 0;
    s.cmndPtsLeft = 8;
    QToolButton* reinforce = Button("SB_REINFORCE");

    struct Case {
        bool armyMay;
        int losses;
        const char* hint;
    };
    // The first case has 10 losses, yet the army-wide reason is the one shown. Zero losses out of
    // 20 is above the 75 % threshold.
    const Case cases[] = {
        {false, 10, "Reinforce: this army receives no reinforcements in this battle"},
        {true, 0, "Reinforce: only a unit down to 75 % of its men or fewer is reinforced"},
        {true, 10, "Reinforce"},
    };
    for (const Case& c : cases) {
        s.sideCanReinforce[s.activeSide] = c.armyMay;
        m.losses = c.losses;
        Click(m.hex);
        ASSERT_EQ(s.selUnit, unit);
        // The button is enabled only when the hint carries no reason, which is the plain
        // "Reinforce".
        EXPECT_EQ(reinforce->isEnabled(), std::string(c.hint) == "Reinforce") << c.hint;
        EXPECT_EQ(reinforce->toolTip(), c.hint);
    }
}

} // namespace
} // namespace cb::test
