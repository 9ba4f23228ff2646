"""Guilford Court House, 15 March 1781: the three American lines along the
New Garden Road, north-east at the top.

Sources: Lawrence E. Babits and Joshua B. Howard, "Long, Obstinate, and
Bloody: The Battle of Guilford Courthouse" (2009); John Buchanan, "The Road
to Guilford Courthouse" (1997); National Park Service, Guilford Courthouse
National Military Park, "The Battle of Guilford Courthouse"."""

from battlegen import *


def build():
    b = Battle("Guilford Court House 1781", "guilford.bmp", 18, 12, seed=1781, scale=25)
    # Woods between the lines; the fields of the Hoskins farm below the first.
    b.terrain("hwoods", rect(0, 3, 17, 6) + rect(0, 0, 3, 2) + rect(15, 0, 17, 2))
    b.terrain("lwoods", rect(0, 7, 1, 9) + rect(15, 7, 17, 9) + [(4, 3), (12, 5), (8, 4)])
    b.terrain("ploughed", rect(3, 8, 14, 9))
    b.terrain("fields", [(c, 8) for c in range(3, 15, 2)] + [(c, 9) for c in range(4, 15, 3)])
    b.terrain("pasture", rect(2, 10, 15, 11))
    b.terrain("hill", rect(5, 0, 12, 1) + [(6, 2), (11, 2)])
    b.terrain("rough", [(7, 2), (8, 2), (9, 2), (10, 2)])  # the ravine before the third line
    b.terrain("clear", [(4, 2), (5, 2), (12, 2), (13, 2), (14, 1)])
    b.clear_cover(rect(4, 0, 14, 2))
    b.line("road", [(3, 12), (5, 9), (8, 6), (10, 3), (12, 1), (13, 0), (14, -1)])  # New Garden Road
    b.line("trail", [(12, 1), (16, 2), (18, 2)])    # Reedy Fork Road
    b.line("stream", [(-1, 11), (4, 11), (10, 11), (18, 10)])  # Little Horsepen Creek
    b.terrain("railfence", [(c, 7) for c in range(3, 15)])
    b.terrain("town", [(13, 0), (14, 0)])
    b.terrain("farm", [(2, 11)])  # the Hoskins farm

    b.text((13, 1), "Guilford Court House", 1)
    b.text((3, 11), "Hoskins Farm", 0)
    b.text((6, 11), "Little Horsepen Creek", 0, water=True)
    b.text((7, 5), "New Garden Road", 0)
    b.text((2, 8), "First Line", 0)  # on the open ground before the woods
    b.text((1, 5), "Second Line", 0)
    b.text((4, 1), "Third Line", 0)

    b.objective((13, 0), "Court House", 100)

    b.group(1, "First Line", 2)
    b.group(1, "Second Line", 2)
    b.group(1, "Third Line", 2)
    b.group(2, "Webster", 1)
    b.group(2, "O'Hara", 1)
    b.group(2, "Leslie", 1)

    # Strengths in men, from Babits and Howard; the British returns of 15 March.
    A = 1
    b.unit(A, 0, "Butler's NC Militia", "militia", INF, MILITIA, b.men(500), (6, 7))
    b.unit(A, 0, "Eaton's NC Militia", "militia", INF, MILITIA, b.men(500), (10, 7))
    b.unit(A, 0, "Singleton's Guns", "cont_guns", GUNS, VETERAN, 10, (8, 7))
    # The American right (the west, on the left of the map) faced the jaegers
    # and the Guards' light infantry; the left faced von Bose and the 71st.
    b.unit(A, 0, "Washington's Dragoons", "cont_dragoons", HORSE, CRACK, b.men(90), (2, 7))
    b.unit(A, 0, "Kirkwood's Delawares", "cont_light", INF, CRACK, b.men(80), (3, 7))
    b.unit(A, 0, "Lynch's Riflemen", "mil_rifles", SKIRM, VETERAN, b.men(200), (3, 6))
    b.unit(A, 0, "Lee's Legion", "cont_dragoons", HORSE, CRACK, b.men(160), (15, 7))
    b.unit(A, 0, "Campbell's Riflemen", "mil_rifles", SKIRM, VETERAN, b.men(200), (13, 6))
    b.unit(A, 1, "Stevens' Virginia Militia", "militia", INF, VETERAN, b.men(600), (6, 4))
    b.unit(A, 1, "Lawson's Virginia Militia", "militia", INF, MILITIA, b.men(600), (10, 4))
    b.leader(A, 2, "Nathanael Greene", "cont_gen", (11, 0), 3, cls=CRACK)
    b.unit(A, 2, "1st Maryland", "cont", INF, CRACK, b.men(300), (9, 1))
    b.unit(A, 2, "2nd Maryland", "cont", INF, MILITIA, b.men(300), (13, 0))
    b.unit(A, 2, "4th Virginia", "cont", INF, VETERAN, b.men(400), (7, 1))
    b.unit(A, 2, "5th Virginia", "cont", INF, VETERAN, b.men(400), (6, 1))
    b.unit(A, 2, "Finley's Guns", "cont_guns", GUNS, VETERAN, 10, (8, 1))

    B = 2
    b.leader(B, 3, "James Webster", "br_gen", (4, 10), 2, portrait="br_col")
    b.unit(B, 3, "23rd Royal Welch Fusiliers", "br_line", INF, CRACK, b.men(258), (5, 9))
    b.unit(B, 3, "33rd Foot", "br_line", INF, CRACK, b.men(322), (4, 9))
    b.unit(B, 3, "Jaegers", "jaeger", SKIRM, CRACK, b.men(100), (2, 9))
    b.unit(B, 3, "Guards Light Infantry", "br_light", SKIRM, CRACK, b.men(80), (3, 10))
    b.leader(B, 4, "Lord Cornwallis", "br_gen", (8, 10), 3, cls=CRACK)
    b.unit(B, 4, "2nd Guards Battalion", "br_gren", INF, CRACK, b.men(200), (7, 10))
    b.unit(B, 4, "Guards Grenadiers", "br_gren", INF, CRACK, b.men(100), (9, 10))
    b.unit(B, 4, "Royal Artillery", "br_guns", GUNS, VETERAN, 10, (7, 9))
    b.unit(B, 4, "Tarleton's Legion", "legion", HORSE, CRACK, b.men(174), (8, 11))
    b.leader(B, 5, "Alexander Leslie", "br_gen", (12, 10), 1)
    b.unit(B, 5, "71st Highlanders", "highl", INF, VETERAN, b.men(244), (11, 9))
    b.unit(B, 5, "Regiment von Bose", "hes_fus", INF, VETERAN, b.men(313), (12, 9))
    b.unit(B, 5, "1st Guards Battalion", "br_gren", INF, CRACK, b.men(200), (13, 10))

    b.settings = {
        "sideName": ["Greene's Army", "Cornwallis' Army"], "upperMapSide": 1,
        "sideAction": [0, 1], "sideCommand": [2, 2], "sideSupply": [2, 1],
        "sideCanResupply": [1, 0], "initiativeSide": 2, "capturesPercent": [50, 40],
        "aiStyle": [2, 1], "maxTurns": 25,
    }
    b.history = [
        "Guilford Court House, North Carolina, 15 March 1781.",
        "",
        "After Cowpens Lord Cornwallis burned his baggage and chased Nathanael Greene across North "
        "Carolina to the Dan. Reinforced with Virginia militia and new Continentals, Greene came back "
        "with 4,400 men and chose his ground at Guilford Court House, where Cornwallis, with 1,900 "
        "regulars far from any base, would have to attack him.",
        "",
        "Greene copied Morgan's Cowpens: a first line of North Carolina militia behind a rail fence at "
        "the edge of the woods, asked for two volleys, with Washington's dragoons, Kirkwood's Delawares "
        "and Lynch's riflemen on its right and Lee's Legion and Campbell's riflemen on its left; a second line of Virginia militia in the woods behind; and a third of "
        "Continentals on the rise before the court house, 500 yards further on.",
        "",
        "The British crossed the open fields of the Hoskins farm under fire; Webster's 23rd and 33rd "
        "took a volley at fifty yards and charged, and the North Carolinians ran. The Virginians fought "
        "longer in the woods, the battle breaking into separate fights. At the third line the 2nd "
        "Maryland broke, but the 1st Maryland and Washington's dragoons cut up the 2nd Guards until "
        "Cornwallis fired grapeshot through the melee, friend and foe. Greene withdrew in good order. "
        "Cornwallis held the field and lost a quarter of his army.",
        "",
        "You command: the Americans hold the upper map area and defend three lines; the British attack "
        "first, with little ammunition to spare and no resupply. The British win by taking {need2} American "
        "units or by taking the court house, where the 2nd Maryland stands on the left of the third line; "
        "the Americans win by breaking {need1} British units.",
    ]
    return b
