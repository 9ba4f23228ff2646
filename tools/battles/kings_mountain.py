"""King's Mountain, 7 October 1780: Ferguson's Loyalists on the wooded spur,
the Patriot columns climbing it from three sides; north-east at the top.

Sources: Lyman C. Draper, "King's Mountain and Its Heroes" (1881);
Robert M. Dunkerly, "The Battle of Kings Mountain: Eyewitness Accounts"
(2007); National Park Service, Kings Mountain National Military Park, "The
Battle of Kings Mountain"."""

from battlegen import *


def build():
    b = Battle("King's Mountain 1780", "kings mountain.bmp", 16, 12, seed=1007, scale=10)
    # The spur: a bare, narrow crest from the south-west foot (bottom) to the
    # broader north-east end where Ferguson camped (top), its steep sides
    # wooded with boulders, the hollows below full of trees.
    b.terrain("hwoods", rect(0, 0, 15, 11))
    b.terrain("lwoods", rect(4, 8, 11, 11) + rect(0, 0, 2, 3) + rect(13, 0, 15, 3))
    b.terrain("hill", rect(5, 0, 10, 9) + [(4, 2), (11, 2), (4, 5), (11, 6)])
    b.terrain("highhill", rect(7, 0, 8, 7) + [(6, 1), (9, 1), (6, 0), (9, 0)])
    b.terrain("rocky", [(6, 3), (9, 5), (6, 6), (9, 2)])
    b.clear_cover(rect(7, 0, 8, 7) + [(6, 1), (9, 1), (6, 0), (9, 0)])  # the bare crest
    b.terrain("boulders", [(6, 4), (9, 4), (6, 7), (9, 7), (5, 2), (10, 3)])
    b.terrain("camp", [(7, 1), (8, 0), (9, 1)])  # Ferguson's tents and wagons
    b.terrain("clear", rect(2, 10, 13, 11) + [(1, 9), (14, 9)])
    b.clear_cover(rect(2, 10, 13, 11))  # where the Patriots left their horses
    b.clear_cover([(7, 8), (8, 8), (9, 8)])  # the lower end of the crest
    b.terrain("grass", [(3, 10), (6, 11), (10, 10), (12, 11)])
    # Branches in the hollows on either side, meeting King's Creek below.
    b.line("stream", [(3, -1), (3, 4), (2, 8), (1, 11), (0, 12)])
    b.line("stream", [(12, -1), (12, 4), (13, 8), (14, 11), (15, 12)])
    b.line("trail", [(11, -1), (9, 1), (8, 3), (7, 7), (7, 9), (6, 12)])  # the wagon track along the spur

    b.text((8, 8), "King's Mountain", 1)
    b.text((5, 0), "Ferguson's Camp", 0)
    b.text((2, 11), "King's Creek", 0, water=True)
    b.text((11, 0), "to Charlotte", 0)
    b.text((13, 10), "the horses", 0)

    b.group(1, "Campbell and Sevier", 1)
    b.group(1, "Shelby and Williams", 1)
    b.group(1, "Cleveland", 1)
    b.group(2, "Ferguson", 2)
    b.group(2, "DePeyster", 2)

    # Strengths in men after Draper: about 900 picked Patriot riflemen and
    # some 1,000 of Ferguson's men, the Loyalist militia in six bodies of
    # about 150 each.
    A = 1
    # South-east side (right), climbing from the foot of the spur.
    b.leader(A, 0, "William Campbell", "mil_col", (11, 10), 3, cls=CRACK)
    b.unit(A, 0, "Campbell's Virginians", "mil_rifles", SKIRM, VETERAN, b.men(200), (10, 9))
    b.leader(A, 0, "John Sevier", "mil_col", (13, 8), 2)
    b.unit(A, 0, "Sevier's Washington County Men", "mil_rifles", SKIRM, VETERAN, b.men(120), (12, 7))
    b.unit(A, 0, "McDowell's Burke County Men", "mil_rifles", SKIRM, MILITIA, b.men(90), (13, 5))
    b.unit(A, 0, "Winston's Surry County Men", "mil_rifles", SKIRM, MILITIA, b.men(60), (13, 2))
    # North-west side (left) and the foot.
    b.leader(A, 1, "Isaac Shelby", "mil_col", (4, 10), 3, cls=CRACK)
    b.unit(A, 1, "Shelby's Sullivan County Men", "mil_rifles", SKIRM, VETERAN, b.men(120), (5, 9))
    b.leader(A, 1, "James Williams", "mil_col", (2, 9), 1)
    b.unit(A, 1, "Williams' South Carolinians", "mil_rifles", SKIRM, MILITIA, b.men(100), (3, 8))
    b.unit(A, 1, "Lacey's South Carolinians", "mil_rifles", SKIRM, MILITIA, b.men(100), (2, 6))
    # Cleveland had the longest way round, to the north-east end, and came up last.
    b.leader(A, 2, "Benjamin Cleveland", "mil_col", (1, 4), 2, arrival=2)
    b.unit(A, 2, "Cleveland's Wilkes County Men", "mil_rifles", SKIRM, VETERAN, b.men(110), (2, 3), arrival=2)
    b.unit(A, 2, "Chronicle's Lincoln County Men", "mil_rifles", SKIRM, MILITIA, b.men(50), (2, 1))

    B = 2
    b.leader(B, 3, "Patrick Ferguson", "br_gen", (8, 1), 3, cls=CRACK, portrait="br_col")
    b.unit(B, 3, "American Volunteers", "loy_rangers", INF, CRACK, b.men(100), (8, 2))
    b.unit(B, 3, "Mills' North Carolina Loyalists", "loy_line", INF, MILITIA, b.men(150), (7, 3))
    b.unit(B, 3, "Gibbs' South Carolina Loyalists", "loy_line", INF, MILITIA, b.men(150), (6, 1))
    b.unit(B, 3, "Husband's Burke County Loyalists", "loy_line", INF, MILITIA, b.men(150), (9, 1))
    b.leader(B, 4, "Abraham DePeyster", "loy_col", (7, 5), 1)
    b.unit(B, 4, "Plummer's Spartan Loyalists", "loy_line", INF, MILITIA, b.men(150), (8, 5))
    b.unit(B, 4, "Ninety Six Loyalists", "loy_line", INF, MILITIA, b.men(150), (7, 6))
    b.unit(B, 4, "Tryon County Loyalists", "loy_line", INF, MILITIA, b.men(150), (8, 7))

    b.settings = {
        "sideName": ["Overmountain Men", "Ferguson's Loyalists"], "upperMapSide": 2,
        "sideAction": [1, 1], "sideCommand": [2, 1], "sideSupply": [2, 1],
        "sideCanResupply": [1, 0], "initiativeSide": 1, "capturesPercent": [70, 35],
        "aiStyle": [1, 2], "weather": 1, "maxTurns": 20,
    }
    b.history = [
        "King's Mountain, South Carolina, 7 October 1780.",
        "",
        "After Camden Lord Cornwallis marched into North Carolina and sent Major Patrick Ferguson, the "
        "only British soldier in his army, with a thousand Loyalist militia to guard his western flank. "
        "Ferguson warned the settlers beyond the Blue Ridge that if they did not stop their opposition he "
        "would cross the mountains, hang their leaders and lay their country waste. They came over the "
        "mountains to find him instead: the Overmountain men of Isaac Shelby and John Sevier, William "
        "Campbell's Virginians, Benjamin Cleveland's Wilkes County men and the South Carolinians of James "
        "Williams, some nine hundred of the best mounted riflemen, riding through rain all night.",
        "",
        "Ferguson had turned towards Charlotte and camped on King's Mountain, a stony spur six hundred "
        "yards long, bare along its narrow crest and wooded on its steep sides. He believed that God "
        "Almighty could not drive him from it. The Patriots left their horses at its foot and climbed it "
        "from all sides at once, Campbell and Sevier on the south-east, Shelby and Williams on the "
        "north-west and the foot, Cleveland, with the longest way round, coming up last.",
        "",
        "The riflemen fought Indian fashion from tree to rock. Twice Ferguson's American Volunteers drove "
        "Campbell and Shelby down the slope with the bayonet, and each time the riflemen came back as "
        "soon as the charge was spent while the other columns climbed behind them. The Loyalists, firing "
        "downhill, shot over their heads. Pressed into the camp at the north-east end, Ferguson rode out "
        "with his silver whistle and was shot from his horse; DePeyster raised the white flag. Nearly "
        "the whole Loyalist force was killed or taken in an hour. Cornwallis fell back from Charlotte.",
        "",
        "About 900 Patriots climbed the mountain against some 1,000 of Ferguson's men; all are on the map.",
        "",
        "You command: north-east is at the top of the map. Both sides attack. The Patriots, in the lower "
        "map area and on both sides of the spur, have the better command and move first; the Loyalists "
        "hold the crest and cannot resupply. The Patriots win by taking {need1} Loyalist units, climbing "
        "together from every side; the Loyalists win by breaking {need2} Patriot units, which they may "
        "do with the bayonet against a column that climbs alone.",
    ]
    return b
