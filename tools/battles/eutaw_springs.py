"""Eutaw Springs, 8 September 1781: Greene's two lines coming down the
Congaree Road through the woods on Stewart's camp and the brick house by the
springs; west at the top, north at the right.

Sources: Robert M. Dunkerly and Irene B. Boland, "Eutaw Springs: The Final
Battle of the American Revolution's Southern Campaign" (2017); John
Buchanan, "The Road to Guilford Courthouse" (1997), with Greene's and
Stewart's reports; Henry Lumpkin, "From Savannah to Yorktown" (1981)."""

from battlegen import *


def build():
    b = Battle("Eutaw Springs 1781", "eutaw springs.bmp", 18, 12, seed=1781908, scale=20)
    # Open pine woods west of the camp, where the lines met; the cleared field
    # of the camp; the blackjack thicket along Eutaw Creek on the British right.
    b.terrain("lwoods", rect(0, 0, 17, 7))
    b.terrain("hwoods", rect(0, 0, 2, 3) + rect(15, 0, 17, 4) + [(4, 1), (11, 2), (13, 5), (3, 6)])
    b.terrain("trees", [(c, r) for r in range(0, 8) for c in range(3, 15) if (c * 5 + r * 3) % 7 == 0])
    b.terrain("clear", rect(3, 8, 13, 11))
    b.clear_cover(rect(3, 8, 13, 11))
    b.terrain("pasture", rect(0, 8, 2, 11))
    b.clear_cover(rect(0, 8, 2, 11))
    b.terrain("brush", rect(14, 7, 17, 9) + [(13, 7), (15, 10), (16, 10)])
    b.terrain("hwoods", [(17, 10), (17, 11), (16, 11)])
    b.terrain("camp", [(5, 9), (6, 8), (7, 9), (9, 9), (10, 8), (11, 9), (5, 8), (10, 10)])
    b.terrain("town", [(13, 10)])                      # the brick house
    b.terrain("stonewall", [(12, 10), (13, 11), (14, 11)])  # its walled garden
    # The Congaree Road, going on south-east to Charleston beyond the camp.
    road = b.line("road", [(8, -1), (8, 4), (7, 8), (6, 10), (3, 12)])
    b.clear_cover(road + [(8, 5), (9, 5), (5, 0), (6, 0), (7, 0)])  # cut through the woods
    b.line("trail", [(6, 9), (8, 10), (11, 11), (13, 10)])      # lane to the house
    b.line("stream", [(13, 12), (14, 10), (16, 9), (18, 9)])     # Eutaw Creek from the springs

    b.text((8, 5), "Congaree Road", 0)
    b.text((2, 11), "to Charleston", 0)
    b.text((9, 11), "British Camp", 1)
    b.text((15, 11), "Brick House", 0)
    b.text((17, 8), "Eutaw Creek", 0, water=True)
    b.text((6, 0), "to Burdell's", 0)

    b.group(1, "First Line", 1)
    b.group(1, "Second Line", 1)
    b.group(1, "Reserve", 1)
    b.group(2, "Stewart's Line", 2)
    b.group(2, "Marjoribanks", 2)

    # Strengths in men after Dunkerly and Boland: about 2,200 Americans
    # against some 2,000 British and Loyalists.
    A = 1
    b.leader(A, 0, "Francis Marion", "mil_col", (6, 3), 2)
    b.unit(A, 0, "Lee's Legion", "cont_dragoons", HORSE, CRACK, b.men(250), (3, 4))
    b.unit(A, 0, "Marion's SC Militia", "militia", INF, VETERAN, b.men(200), (5, 4))
    b.unit(A, 0, "Malmedy's NC Militia", "militia", INF, MILITIA, b.men(150), (7, 4))
    b.unit(A, 0, "Gaines' Guns", "cont_guns", GUNS, VETERAN, 10, (8, 3))
    b.unit(A, 0, "Pickens' SC Militia", "militia", INF, MILITIA, b.men(300), (9, 4))
    b.unit(A, 0, "Henderson's State Troops", "mil_rifles", SKIRM, VETERAN, b.men(300), (11, 4))
    b.leader(A, 1, "Nathanael Greene", "cont_gen", (9, 0), 3, cls=CRACK)
    b.unit(A, 1, "Sumner's NC Continentals", "cont", INF, MILITIA, b.men(350), (5, 2))
    b.unit(A, 1, "Campbell's Virginians", "cont", INF, VETERAN, b.men(250), (7, 2))
    b.unit(A, 1, "Browne's Guns", "cont_guns", GUNS, VETERAN, 10, (8, 1))
    b.unit(A, 1, "Williams' Marylanders", "cont", INF, CRACK, b.men(250), (9, 2))
    b.leader(A, 1, "Otho Williams", "cont_gen", (10, 1), 2, portrait="cont_col")
    b.unit(A, 2, "Washington's Dragoons", "cont_dragoons", HORSE, CRACK, b.men(80), (12, 1))
    b.unit(A, 2, "Kirkwood's Delawares", "cont_light", INF, CRACK, b.men(60), (11, 0))

    B = 2
    b.leader(B, 3, "Alexander Stewart", "br_gen", (8, 9), 1)
    b.unit(B, 3, "Coffin's Horse", "br_dragoons", HORSE, VETERAN, b.men(150), (2, 9))
    b.unit(B, 3, "DeLancey's Brigade", "loy_line", INF, VETERAN, b.men(300), (4, 7))
    b.unit(B, 3, "New Jersey Volunteers", "loy_line", INF, VETERAN, b.men(150), (5, 7))
    b.unit(B, 3, "64th Foot", "br_line", INF, VETERAN, b.men(250), (6, 7))
    b.unit(B, 3, "Royal Artillery", "br_guns", GUNS, VETERAN, 10, (8, 7))
    b.unit(B, 3, "63rd Foot", "br_line", INF, VETERAN, b.men(200), (9, 7))
    b.unit(B, 3, "3rd Foot, the Buffs", "br_line", INF, MILITIA, b.men(400), (11, 7))
    b.unit(B, 3, "Sheridan's New York Volunteers", "loy_line", INF, VETERAN, b.men(150), (13, 10))
    b.leader(B, 4, "John Marjoribanks", "br_gen", (15, 9), 3, cls=CRACK, portrait="br_col")
    b.unit(B, 4, "Flank Battalion", "br_gren", INF, CRACK, b.men(300), (14, 8))

    b.settings = {
        "sideName": ["Greene's Army", "Stewart's Army"], "upperMapSide": 1,
        "sideAction": [1, 0], "sideCommand": [2, 1], "sideSupply": [1, 2],
        "sideCanResupply": [0, 1], "initiativeSide": 1, "capturesPercent": [60, 35],
        "aiStyle": [1, 0], "maxTurns": 20,
    }
    b.history = [
        "Eutaw Springs, South Carolina, 8 September 1781.",
        "",
        "After Guilford Court House Cornwallis marched away into Virginia, and Nathanael Greene turned "
        "back into South Carolina. Beaten at Hobkirk's Hill and before Ninety Six, he still took the "
        "British posts one by one, until only Lieutenant Colonel Alexander Stewart's field army of some "
        "two thousand men stood between him and Charleston, camped by the springs of Eutaw Creek on "
        "the road to the Congaree.",
        "",
        "Greene marched on it before dawn with 2,200 men. His first line was militia, Francis Marion's and "
        "Andrew Pickens' South Carolinians and Malmedy's North Carolinians, with Lee's Legion and "
        "Henderson's state troops on the flanks; his second the Continentals of North Carolina, Virginia "
        "and Maryland under Sumner, Campbell and Otho Williams, with Washington's dragoons and Kirkwood's "
        "Delawares behind. Stewart formed in the woods before his camp, his right covered by Major John "
        "Marjoribanks' flank battalion in a blackjack thicket along the creek, and put Sheridan's New "
        "Yorkers into the brick house by the springs.",
        "",
        "The militia fought, Greene wrote, with a firmness that would have graced veterans, and the "
        "Continentals then swept the British line back with the bayonet through its own camp. There the "
        "attack fell apart: hungry men stopped among the tents to eat and drink the British rum, "
        "Sheridan's men fired on them from the house, Washington was unhorsed and taken charging the "
        "thicket, and Marjoribanks came out of it on their flank. Greene drew off, having lost a quarter "
        "of his men. Stewart held the field but fell back on Charleston the next day; it was the last "
        "great battle in the Carolinas.",
        "",
        "Greene brought about 2,200 men against Stewart's 2,000; all of both armies is on the map.",
        "",
        "You command: west is at the top of the map, north at the right. The Americans hold the upper map "
        "area and attack first and cannot resupply; the British defend their camp. The Americans win by "
        "taking {need1} British units; the British win by breaking {need2} American units. Do not let the "
        "attack stop in the camp under the fire of the brick house.",
    ]
    return b
