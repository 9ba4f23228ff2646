"""Freeman's Farm, 19 September 1777: the woods above the Hudson between
Burgoyne's camp and Bemis Heights, north at the top.

Sources: Richard M. Ketchum, "Saratoga: Turning Point of America's
Revolutionary War" (1997); John F. Luzader, "Saratoga: A Military History
of the Decisive Campaign of the American Revolution" (2008); National Park
Service, Saratoga National Historical Park, "The First Battle of Saratoga:
Freeman's Farm"."""

from battlegen import *


def build():
    b = Battle("Freeman's Farm 1777", "freemans farm.bmp", 20, 12, seed=1777 * 5, scale=25)
    hudson = [(c, r) for r in range(12) for c in range(18, 20)] + [(17, r) for r in range(4, 8)]
    b.terrain("hwoods", rect(0, 0, 16, 11))
    b.terrain("lwoods", [(c, r) for r in range(12) for c in (13, 14) if r % 2] + rect(6, 3, 7, 4) +
              rect(13, 4, 14, 6))
    b.terrain("pasture", [(16, r) for r in range(12)] + [(15, r) for r in range(12)])  # the river flats
    b.terrain("hill", rect(0, 8, 12, 11) + rect(3, 0, 9, 0))
    b.terrain("highhill", rect(6, 10, 12, 11))  # Bemis Heights
    b.terrain("pond", hudson)
    # Freeman's clearing and the cleared ground of the farm.
    farm = rect(8, 4, 12, 6) + [(9, 3), (10, 3), (11, 7), (10, 7)]
    b.clear_cover(farm + rect(7, 10, 13, 11) + rect(4, 0, 8, 0))
    b.terrain("fields", rect(8, 4, 12, 6))
    b.terrain("farm", [(10, 5)])
    b.terrain("farm", [(14, 9)])       # the Taylor house
    b.terrain("camp", [(5, 0), (7, 0)])  # the British camp
    b.line("road", [(16, -1), (16, 5), (16, 12)])                 # River Road
    b.line("trail", [(10, 12), (10, 9), (10, 5), (10, 3), (8, 0), (8, -1)])
    b.line("trail", [(16, 4), (11, 4)])
    b.line("stream", [(0, 2), (5, 2), (11, 2), (15, 3), (17, 3)])   # the Great Ravine
    b.line("stream", [(1, 9), (6, 8), (12, 8), (17, 9)])            # Mill Creek
    b.terrain("works", [(c, 11) for c in range(7, 14)] + [(14, 10), (15, 10)])  # Kosciuszko's lines
    b.terrain("abatis", [(15, 9)])
    b.shores()

    b.text((10, 6), "Freeman's Farm", 2)
    b.text((18, 6), "Hudson River", 2, water=True)
    b.text((2, 1), "Great Ravine", 0)
    b.text((9, 10), "Bemis Heights", 1)
    b.text((3, 9), "Mill Creek", 0, water=True)
    b.text((7, 1), "British Camp", 0)
    b.text((15, 0), "River Road", 0)

    b.group(1, "Morgan and Dearborn", 1)
    b.group(1, "Poor's Brigade", 1)
    b.group(1, "Learned's Brigade", 3)
    b.group(2, "Fraser", 1)
    b.group(2, "Hamilton", 1)
    b.group(2, "Riedesel", 1)

    # Strengths in men after Luzader: Learned's and Glover's brigades had
    # some 800 to 1,000 men each, of whom a part came into the fight: each is
    # drawn at 500.
    A = 1
    b.leader(A, 0, "Daniel Morgan", "cont_gen", (8, 8), 2, portrait="cont_col")
    b.unit(A, 0, "Morgan's Riflemen", "cont_rifles", SKIRM, CRACK, b.men(330), (9, 7))
    b.unit(A, 0, "Dearborn's Light Infantry", "cont_light", SKIRM, VETERAN, b.men(300), (7, 7))
    b.leader(A, 1, "Benedict Arnold", "cont_gen", (11, 9), 3, cls=CRACK)
    b.unit(A, 1, "Cilley's 1st New Hampshire", "cont", INF, VETERAN, b.men(300), (6, 8))
    b.unit(A, 1, "Scammell's 3rd New Hampshire", "cont", INF, VETERAN, b.men(300), (11, 8))
    b.unit(A, 1, "Hale's 2nd New Hampshire", "cont", INF, VETERAN, b.men(250), (5, 9))
    b.unit(A, 1, "Van Cortlandt's 2nd New York", "cont", INF, VETERAN, b.men(300), (12, 8))
    b.unit(A, 1, "Livingston's 4th New York", "cont", INF, VETERAN, b.men(300), (8, 9))
    b.unit(A, 1, "Connecticut Militia", "militia", INF, MILITIA, b.men(400), (13, 8))
    b.leader(A, 2, "Horatio Gates", "cont_gen", (12, 11), 0)
    b.unit(A, 2, "Learned's Massachusetts", "cont", INF, VETERAN, b.men(500), (4, 10), arrival=3)
    b.unit(A, 2, "Bemis Heights Guns", "cont_guns", GUNS, VETERAN, 10, (10, 11))
    b.unit(A, 2, "Glover's Brigade", "cont", INF, VETERAN, b.men(500), (15, 10))

    B = 2
    b.leader(B, 3, "Simon Fraser", "br_gen", (4, 1), 2, cls=CRACK)
    b.unit(B, 3, "24th Foot", "br_line", INF, VETERAN, b.men(300), (4, 3))
    b.unit(B, 3, "Acland's Grenadiers", "br_gren", INF, CRACK, b.men(300), (5, 3))
    b.unit(B, 3, "Balcarres' Light Infantry", "br_light", INF, CRACK, b.men(300), (6, 2))
    b.unit(B, 3, "Canadians and Indians", "native", SKIRM, MILITIA, b.men(200), (2, 3))
    b.unit(B, 3, "Breymann's Grenadiers", "bru_gren", INF, CRACK, b.men(500), (5, 1))
    b.leader(B, 4, "John Burgoyne", "br_gen", (10, 1), 1)
    b.unit(B, 4, "9th Foot", "br_line", INF, VETERAN, b.men(300), (8, 3))
    b.unit(B, 4, "20th Foot", "br_line", INF, VETERAN, b.men(300), (9, 2))
    b.unit(B, 4, "21st Foot", "br_line", INF, VETERAN, b.men(350), (11, 3))
    b.unit(B, 4, "62nd Foot", "br_line", INF, VETERAN, b.men(350), (12, 3))
    b.unit(B, 4, "Royal Artillery", "br_guns", GUNS, VETERAN, 10, (10, 2))
    b.leader(B, 5, "Friedrich von Riedesel", "bru_gen", (16, 1), 2, arrival=3)
    b.unit(B, 5, "Regiment Rhetz", "bru_line", INF, VETERAN, b.men(300), (16, 2), arrival=3)
    b.unit(B, 5, "Regiment Riedesel", "bru_line", INF, VETERAN, b.men(400), (15, 1), arrival=4)
    b.unit(B, 5, "Hesse-Hanau Artillery", "hes_guns", GUNS, VETERAN, 10, (16, 0), arrival=4)

    b.settings = {
        "sideName": ["Northern Army", "Burgoyne's Army"], "upperMapSide": 2,
        "sideAction": [1, 1], "sideCommand": [1, 1], "sideSupply": [1, 1],
        "sideCanResupply": [1, 1], "initiativeSide": 1, "capturesPercent": [55, 55],
        "aiStyle": [1, 0], "maxTurns": 25,
    }
    b.history = [
        "Freeman's Farm, Saratoga, New York, 19 September 1777.",
        "",
        "General John Burgoyne had come down from Canada to cut New England off by the Hudson, taking "
        "Ticonderoga on the way; but his march through the wilderness had been slow, and at Bennington "
        "his Germans had been destroyed. Horatio Gates waited for him with the Northern Army behind "
        "Kosciuszko's works on Bemis Heights, where the road ran between the river and the hills.",
        "",
        "Burgoyne advanced in three columns: Simon Fraser's light troops and grenadiers through the "
        "wooded heights on the right, Hamilton's brigade under Burgoyne himself in the centre towards "
        "John Freeman's clearing, and Friedrich von Riedesel's Brunswickers with the guns along the River "
        "Road. Benedict Arnold urged Gates to strike them in the woods; Gates let him send Daniel "
        "Morgan's riflemen and Dearborn's light infantry forward, with Poor's brigade behind.",
        "",
        "Morgan's riflemen shot down the officers of the advanced pickets at the farm. For three hours "
        "the fight swayed back and forth across the clearing; Morgan's men picked off the British gunners "
        "and the 62nd lost more than half its men. At dusk Riedesel came up from the river with two "
        "regiments and guns on the American right, and the Americans fell back to their lines. Burgoyne "
        "held the field, and lost 600 men he could not replace.",
        "",
        "Some 3,000 Americans and 3,400 of Burgoyne's men fought that day, and all of them are on the "
        "map.",
        "",
        "You command: the British hold the upper map area; both sides attack, the Americans first. "
        "Riedesel's Brunswickers come up late along the River Road. The Americans win by breaking {need1} "
        "British units, the British by taking {need2} American units.",
    ]
    return b
