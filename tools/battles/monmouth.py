"""Monmouth, 28 June 1778: Perrine's Ridge, the West Morass and the hedgerow.
West is at the top and north at the right, so that the armies face each
other up and down the map.

Sources: Mark Edward Lender and Garry Wheeler Stone, "Fatal Sunday: George
Washington, the Monmouth Campaign, and the Politics of Battle" (2016);
William S. Stryker, "The Battle of Monmouth" (1927); Joseph G. Bilby and
Katherine Bilby Jenkins, "Monmouth Court House: The Battle that Made the
American Army" (2010)."""

from battlegen import *


def build():
    b = Battle("Monmouth 1778", "monmouth.bmp", 20, 11, seed=1778, scale=50)
    b.terrain("pasture", rect(0, 0, 19, 2))
    b.terrain("hill", [(c, r) for r in (1, 2) for c in range(4, 18)])       # Perrine's Ridge
    b.terrain("highhill", [(9, 1), (10, 1), (11, 1)])
    b.terrain("hill", [(1, 4), (2, 4), (3, 4), (1, 5), (3, 5), (1, 6), (2, 6), (0, 5)])  # Combs Hill
    b.terrain("highhill", [(2, 5)])
    b.terrain("marsh", [(c, 3) for c in range(3, 18) if c not in (9, 10)] + [(c, 4) for c in (4, 5, 6, 14, 15)])
    b.terrain("reeds", [(5, 3), (7, 3), (13, 3), (15, 3), (16, 3)])
    b.terrain("fields", rect(5, 5, 15, 5) + rect(4, 7, 16, 7))
    b.terrain("crops", [(6, 7), (8, 7), (13, 7), (15, 7)])
    b.terrain("lwoods", [(0, 0), (1, 0), (0, 1), (18, 0), (19, 0), (19, 1), (18, 5), (19, 5), (19, 6),
                         (0, 8), (1, 8), (0, 9), (18, 9), (19, 9), (17, 10), (4, 6), (16, 5)])
    b.terrain("hwoods", [(0, 2), (1, 2), (19, 3), (19, 4), (18, 4)])
    b.terrain("ploughed", [(6, 9), (7, 10), (13, 10), (14, 9), (16, 9)])
    # Streams first: the roads that cross them lie over them on their causeways.
    b.line("stream", [(-1, 3), (3, 3), (5, 4), (20, 4)])               # Spotswood Middle Brook, the West Morass
    b.line("stream", [(-1, 8), (20, 8)])                               # the East Ravine
    b.line("road", [(10, -1), (10, 1), (9, 3), (10, 6), (10, 8), (11, 11)])  # Englishtown Road to the Court House
    b.line("trail", [(10, 1), (15, 1), (16, 0)])                       # to Tennent Meeting House
    b.line("trail", [(10, 6), (5, 6), (2, 5)])                         # lane to Combs Hill
    b.terrain("railfence", [(c, 6) for c in range(7, 14) if c != 10])  # the hedgerow
    b.terrain("church", [(16, 0)])
    b.terrain("cemetery", [(17, 0)])
    b.terrain("farm", [(11, 5)])   # the Parsonage
    b.terrain("farm", [(4, 9)])    # the Rhea farm
    b.terrain("town", [(10, 10), (12, 10)])  # Monmouth Court House

    b.text((5, 2), "Perrine's Ridge", 2)
    b.text((14, 0), "Tennent Meeting House", 0)  # clear of the church
    b.text((1, 3), "Combs Hill", 1)
    b.text((8, 4), "West Morass", 0, water=True)
    b.text((12, 6), "Hedgerow", 0)
    b.text((12, 5), "Parsonage", 0)
    # The name either side of the court house's buildings, the British line
    # close above and beside it.
    b.text((11, 10), "Monmouth", 0)
    b.text((13, 10), "Court House", 0, light=True)
    b.text((9, 0), "to Englishtown (west)", 0)
    b.text((19, 7), "north", 0)

    b.objective((11, 6), "Hedgerow", 100)

    b.group(1, "Greene", 2)
    b.group(1, "Wayne and Lafayette", 2)
    b.group(1, "Stirling", 2)
    b.group(2, "Light Infantry", 1)
    b.group(2, "Cornwallis", 1)
    b.group(2, "Grant's Brigades", 1)

    # Strengths in men after Lender and Stone. Scott's picked men, Wayne's,
    # Maxwell's and Stirling's brigades and the Guards had 1,000 men or more:
    # each is drawn as one full unit of 1,000.
    A = 1
    b.leader(A, 0, "Nathanael Greene", "cont_gen", (3, 4), 2)
    b.unit(A, 0, "Woodford's Virginians", "cont", INF, VETERAN, b.men(800), (1, 5))
    b.unit(A, 0, "Du Plessis' Guns", "cont_guns", GUNS, CRACK, 10, (2, 5))
    b.unit(A, 0, "Scott's Light Infantry", "cont_light", SKIRM, VETERAN, b.men(1000), (5, 5))
    b.leader(A, 1, "George Washington", "cont_gen", (10, 1), 3, cls=CRACK)
    b.leader(A, 1, "Anthony Wayne", "cont_gen", (9, 5), 2)
    b.unit(A, 1, "Wayne's Pennsylvanians", "cont", INF, CRACK, b.men(1000), (9, 6))
    b.unit(A, 1, "Varnum's Brigade", "cont", INF, VETERAN, b.men(600), (11, 6))
    b.unit(A, 1, "Oswald's Guns", "cont_guns", GUNS, VETERAN, 10, (10, 5))
    b.leader(A, 1, "Marquis de Lafayette", "cont_gen", (8, 1), 1)
    b.unit(A, 1, "Maxwell's New Jersey", "cont", INF, VETERAN, b.men(1000), (7, 2))
    b.unit(A, 1, "Lee's Advance Guard", "cont", INF, MILITIA, b.men(1000), (10, 2), disordered=1)
    b.leader(A, 2, "Lord Stirling", "cont_gen", (14, 1), 2)
    b.unit(A, 2, "Stirling's Virginians", "cont", INF, VETERAN, b.men(1000), (13, 2))
    b.unit(A, 2, "Stirling's Pennsylvanians", "cont", INF, VETERAN, b.men(1000), (15, 2))
    b.unit(A, 2, "Carrington's Guns", "cont_guns", GUNS, VETERAN, 10, (12, 2))
    b.unit(A, 2, "Cilley's Picked Men", "cont_light", INF, CRACK, b.men(300), (16, 2))

    B = 2
    b.unit(B, 3, "1st Light Infantry", "br_light", INF, CRACK, b.men(700), (5, 9))
    b.unit(B, 3, "Queen's Rangers", "loy_rangers", SKIRM, CRACK, b.men(350), (3, 10))
    b.unit(B, 3, "33rd Foot", "br_line", INF, VETERAN, b.men(400), (7, 9))
    b.leader(B, 4, "Henry Clinton", "br_gen", (10, 9), 2)
    b.leader(B, 4, "Lord Cornwallis", "br_gen", (9, 10), 2)
    b.unit(B, 4, "Brigade of Guards", "br_gren", INF, CRACK, b.men(1000), (8, 9))
    b.unit(B, 4, "1st Grenadiers", "br_gren", INF, CRACK, b.men(700), (9, 9))
    b.unit(B, 4, "2nd Grenadiers", "br_gren", INF, CRACK, b.men(700), (11, 9))
    b.unit(B, 4, "16th Light Dragoons", "br_dragoons", HORSE, VETERAN, b.men(400), (10, 10))
    b.unit(B, 4, "Royal Artillery", "br_guns", GUNS, VETERAN, 10, (12, 9))
    b.unit(B, 5, "2nd Light Infantry", "br_light", INF, CRACK, b.men(700), (13, 9))
    b.unit(B, 5, "42nd Highlanders", "highl", INF, CRACK, b.men(700), (14, 10))
    b.unit(B, 5, "44th Foot", "br_line", INF, VETERAN, b.men(400), (15, 10))
    b.unit(B, 5, "37th Foot", "br_line", INF, VETERAN, b.men(400), (16, 10))

    b.settings = {
        "sideName": ["Continental Army", "British Army"], "upperMapSide": 1,
        "sideAction": [0, 1], "sideCommand": [2, 2], "sideSupply": [2, 1],
        "sideCanResupply": [1, 1], "initiativeSide": 2, "capturesPercent": [35, 30],
        "aiStyle": [0, 1], "maxTurns": 25,
    }
    b.history = [
        "Monmouth Court House, New Jersey, 28 June 1778.",
        "",
        "France had joined the war, and Sir Henry Clinton, Howe's successor, was ordered to give up "
        "Philadelphia and march his army across New Jersey to New York, with a baggage train twelve miles "
        "long. Washington's army, drilled at Valley Forge by Baron von Steuben since March, followed. He "
        "sent Charles Lee with 5,000 men to strike the British rearguard as it left Monmouth Court House.",
        "",
        "Lee's attack went in without a plan; when Clinton turned on him with the grenadiers, the Guards "
        "and the light infantry, Lee's brigades fell back in confusion through the heat of the day, "
        "across the ravines and the causeway over the West Morass. Washington rode up, rebuked Lee sharply "
        "and took command himself (the tale that he cursed Lee off the field grew up long after), and put "
        "Wayne and Varnum behind a hedgerow to hold the British while he formed the army on "
        "Perrine's Ridge behind the morass.",
        "",
        "The ridge held. Stirling's guns broke the 42nd and the light infantry on the American left; "
        "Greene put guns on Combs Hill that raked the British lines from the south; Wayne's Pennsylvanians "
        "threw back the grenadiers at the Parsonage and their colonel, Henry Monckton, fell. In the heat, "
        "over 100 degrees, men on both sides died of sunstroke. At night Clinton marched on to Sandy Hook; "
        "it was the last great battle in the north.",
        "",
        "Some 8,000 Americans came into action against about 7,000 of Clinton's rear division; "
        "Knyphausen's division, guarding the baggage, never joined the fight and is not on the map.",
        "",
        "You command: the Americans hold the upper map area, which is the west; north is to the right. "
        "The British attack first, against the hedgerow, where Varnum's brigade stands, and the ridge behind "
        "the morass. The British win by taking {need2} American units or by carrying the hedgerow, the "
        "Americans by breaking {need1} British units.",
    ]
    return b
