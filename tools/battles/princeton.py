"""Princeton, 3 January 1777: the fields south-west of the college, north at
the top.

Sources: David Hackett Fischer, "Washington's Crossing" (2004), its appendix
of the armies; Mark Maloy, "Victory or Death: The Battles of Trenton and
Princeton" (2018); William S. Stryker, "The Battles of Trenton and Princeton"
(1898)."""

from battlegen import *


def build():
    b = Battle("Princeton 1777", "princeton.bmp", 18, 11, seed=1777, scale=25)
    b.terrain("pasture", rect(3, 0, 12, 2) + rect(12, 8, 17, 10))
    b.terrain("ploughed", [(5, 5), (6, 5), (10, 7), (11, 7), (4, 9), (5, 9)])
    # The rise south of the Post Road where Mercer fought, the ravine of Frog Hollow.
    b.terrain("hill", [(8, 5), (9, 5), (10, 5), (9, 6), (10, 6), (11, 5)])
    b.terrain("hill", [(14, 0), (15, 0), (16, 0), (17, 0), (17, 1)])
    b.terrain("rough", [(13, 4), (14, 4), (13, 5)])
    b.terrain("lwoods", rect(0, 5, 2, 10) + [(3, 7), (3, 8), (0, 0), (1, 0), (0, 1), (12, 9), (13, 10),
                                             (16, 8), (17, 8), (17, 9)])
    b.terrain("hwoods", [(0, 3), (0, 4), (1, 4)])
    b.terrain("orchard", [(7, 6), (8, 6), (6, 6)])  # William Clarke's orchard
    b.terrain("fields", [(4, 2), (5, 2), (11, 1), (12, 2), (14, 6), (15, 6)])
    b.line("road", [(-1, 3), (2, 3), (9, 4), (13, 3), (15, 2), (17, 1), (18, 1)])   # Post Road
    b.line("road", [(2, 11), (4, 10), (8, 8), (13, 6), (16, 3), (16, 2)])           # Saw Mill Road
    b.line("trail", [(8, 8), (8, 6), (8, 4)])                                    # farm lane
    b.line("river", [(1, -1), (1, 2), (2, 4), (2, 6), (1, 8), (1, 11)])         # Stony Brook
    b.crossing("bridge", (1, 3), 0)  # Worth's Mill bridge
    b.terrain("town", [(15, 1), (16, 1), (17, 2), (15, 2)])
    b.terrain("church", [(16, 2)])   # Nassau Hall
    b.terrain("farm", [(9, 7), (4, 4)])  # Thomas Clarke's farm, Worth's mill farm
    b.terrain("church", [(4, 10)])   # Quaker meeting house
    b.terrain("railfence", [(12, 4), (11, 4)])

    b.text((1, 1), "Stony Brook", 1, water=True)
    b.text((15, 0), "Princeton", 2)
    b.text((16, 3), "Nassau Hall", 0)
    b.text((5, 3), "Post Road", 1)
    b.text((6, 9), "Saw Mill Road", 1)
    b.text((7, 5), "Clarke's Orchard", 0)
    b.text((14, 5), "Frog Hollow", 0)
    b.text((3, 10), "Quaker Meeting", 0)
    b.text((2, 2), "Worth's Mill", 0)

    b.objective((16, 2), "Nassau Hall", 100)

    b.group(1, "Mercer's Brigade", 1)
    b.group(1, "Washington", 1)
    b.group(1, "Sullivan's Division", 1)
    b.group(2, "Mawhood's Column", 1)
    b.group(2, "Post Road", 1)
    b.group(2, "Princeton Garrison", 2)

    A = 1
    # Strengths in men after Fischer; the Americans marched with about 4,500,
    # Mawhood had about 1,200.
    b.leader(A, 0, "Hugh Mercer", "cont_gen", (6, 7), 1)
    b.unit(A, 0, "Mercer's Brigade", "cont", INF, VETERAN, b.men(250), (7, 7))
    b.unit(A, 0, "Haslet's Delawares", "cont", INF, VETERAN, b.men(100), (5, 8))
    b.unit(A, 0, "Neil's Guns", "cont_guns", GUNS, MILITIA, 5, (6, 8))
    b.leader(A, 1, "George Washington", "cont_gen", (10, 9), 3, cls=CRACK)
    # Cadwalader's 1,100 Philadelphia Associators, too many for one unit.
    b.unit(A, 1, "Cadwalader's Associators", "militia", INF, MILITIA, b.men(550), (9, 9))
    b.unit(A, 1, "Philadelphia Associators", "militia", INF, MILITIA, b.men(550), (9, 10))
    b.unit(A, 1, "Hitchcock's Brigade", "cont", INF, VETERAN, b.men(600), (11, 9))
    b.unit(A, 1, "Moulder's Battery", "cont_guns", GUNS, MILITIA, 10, (8, 9))
    b.unit(A, 1, "Hand's Riflemen", "cont_rifles", SKIRM, VETERAN, b.men(250), (12, 8))
    b.leader(A, 2, "John Sullivan", "cont_gen", (14, 8), 1)
    b.unit(A, 2, "St. Clair's Brigade", "cont", INF, VETERAN, b.men(500), (13, 7))
    b.unit(A, 2, "Sargent's Brigade", "cont", INF, MILITIA, b.men(500), (15, 8))

    B = 2
    b.leader(B, 3, "Charles Mawhood", "br_gen", (9, 3), 2, portrait="br_col")
    b.unit(B, 3, "17th Foot", "br_line", INF, CRACK, b.men(246), (8, 4))
    b.unit(B, 3, "Mawhood's Guns", "br_guns", GUNS, VETERAN, 10, (7, 4))
    b.unit(B, 3, "16th Light Dragoons", "br_dragoons", HORSE, VETERAN, b.men(50), (6, 3))
    b.unit(B, 4, "55th Foot", "br_line", INF, VETERAN, b.men(250), (11, 3))
    b.unit(B, 4, "Recruits of the 2nd Bde", "br_line", INF, MILITIA, b.men(200), (12, 2))
    b.unit(B, 5, "40th Foot", "br_line", INF, VETERAN, b.men(200), (16, 2))
    b.unit(B, 5, "Princeton Guns", "br_guns", GUNS, VETERAN, 5, (16, 1))

    b.settings = {
        "sideName": ["Washington's Army", "Mawhood's Brigade"], "upperMapSide": 2,
        "sideAction": [1, 0], "sideCommand": [2, 1], "sideSupply": [1, 2],
        "sideCanResupply": [1, 1], "initiativeSide": 2, "capturesPercent": [85, 20],
        "aiStyle": [0, 1], "weather": 0, "maxTurns": 20,
    }
    b.history = [
        "Princeton, New Jersey, 3 January 1777.",
        "",
        "A week after Trenton, Washington crossed the Delaware again and stood behind the Assunpink with "
        "5,000 men. Lord Cornwallis, who had gathered 8,000 at Princeton, came down with some 5,500 "
        "of them and on 2 January pinned him "
        "against the creek, meaning to finish him in the morning. In the night Washington left his "
        "campfires burning, slipped round the British left by a back road and marched on Princeton, "
        "where Cornwallis had left Lieutenant Colonel Charles Mawhood with three regiments.",
        "",
        "The morning was bright and bitterly cold, the ground frozen hard. At sunrise Mawhood was on the Post Road with the 17th and 55th Foot, marching to join "
        "Cornwallis. Seeing Americans to his left he turned back. Hugh Mercer's brigade, sent to break the "
        "Stony Brook bridge, met the 17th by William Clarke's orchard; the British volleyed, charged "
        "with the bayonet and drove them, and Mercer fell with seven bayonet wounds. Cadwalader's "
        "Philadelphia militia, coming up behind, began to break.",
        "",
        "Washington rode between the lines, rallied the militia, and with Hitchcock's New England "
        "Continentals, Hand's riflemen and Moulder's guns struck the 17th in front and flank. It broke "
        "and fled down the Post Road. Sullivan's column pushed the 55th and the 40th back into the town; "
        "the last of them held Nassau Hall until the guns were turned on it. Washington took 200 "
        "prisoners and marched on to Morristown before Cornwallis could come back.",
        "",
        "About 4,500 Americans came up against Mawhood's 1,200. The map holds the brigades that fought, "
        "some 3,100 Americans, and the whole of Mawhood's command.",
        "",
        "You command: the British hold the upper map area and move first; the 40th Foot holds Nassau Hall. "
        "The Americans attack and the British defend. The British are few but "
        "better, and win by breaking {need2} American units; the Americans must take {need1} British units "
        "or Nassau Hall.",
    ]
    return b
