"""Brandywine, 11 September 1777: Birmingham Hill and Chadds Ford, north at
the top; Sconneltown lies beyond the top edge, north of Osborne's Hill.

Sources: Thomas J. McGuire, "The Philadelphia Campaign, Volume One:
Brandywine and the Fall of Philadelphia" (2006); Michael C. Harris,
"Brandywine: A Military History of the Battle that Lost Philadelphia but
Saved America" (2014); Brandywine Battlefield Park Associates and the
Pennsylvania Historical and Museum Commission, "The Battle of Brandywine"."""

from battlegen import *


def build():
    b = Battle("Brandywine 1777", "brandywine.bmp", 20, 12, seed=1777 * 3, scale=50)
    b.terrain("pasture", rect(3, 0, 19, 3))
    b.terrain("hill", [(9, 0), (10, 0), (11, 0), (9, 1), (10, 1), (11, 1)])            # Osborne's Hill
    b.terrain("hill", [(c, r) for r in (5, 6) for c in range(5, 15)])                  # Birmingham Hill
    b.terrain("highhill", [(9, 5), (10, 5)])
    b.terrain("hill", [(3, 7), (4, 7), (3, 8), (4, 8), (3, 9)])                        # heights east of the ford
    b.terrain("lwoods", [(3, 3), (4, 3), (4, 4), (15, 4), (16, 4), (16, 5), (17, 5), (17, 4), (18, 6),
                         (19, 6), (7, 8), (8, 8), (6, 9), (15, 9), (16, 10), (17, 10)])
    b.terrain("hwoods", [(0, 0), (1, 0), (0, 1), (0, 2), (0, 3), (1, 3), (18, 0), (19, 0), (19, 1),
                         (5, 4), (14, 7), (15, 7)])
    b.terrain("fields", [(6, 3), (7, 3), (12, 3), (13, 3), (9, 8), (10, 8), (11, 9), (12, 9)])
    b.terrain("crops", [(7, 4), (12, 4), (13, 4), (8, 9)])
    b.terrain("orchard", [(11, 6), (12, 7)])
    b.line("road", [(10, -1), (10, 2), (10, 4), (10, 6), (10, 10), (11, 12)])   # Street Road to Dilworth
    b.line("road", [(-1, 9), (2, 9), (6, 10), (10, 10), (15, 11), (20, 11)])   # the Great Road, Chadds Ford
    b.line("trail", [(3, 0), (5, 2), (10, 2)])
    b.line("trail", [(10, 6), (14, 6), (19, 7)])
    b.line("river", [(2, -1), (2, 3), (1, 6), (2, 9), (2, 12)])               # Brandywine Creek
    b.crossing("ford", (2, 9), 0)                                              # Chadds Ford
    b.crossing("ford", (1, 5), 1)                                              # Brinton's Ford
    b.terrain("church", [(10, 5)])     # Birmingham Meeting House
    b.terrain("cemetery", [(11, 5)])
    b.terrain("farm", [(4, 10), (11, 10)])  # Chadd's house, Dilworth
    b.terrain("town", [(10, 10)])

    b.text((8, 0), "Osborne's Hill", 1)
    b.text((12, 6), "Birmingham Hill", 2)
    b.text((11, 4), "Meeting House", 0)
    b.text((1, 4), "Brandywine Creek", 1, water=True)
    b.text((3, 11), "Chadds Ford", 1)
    b.text((11, 11), "Dilworth", 0)
    b.text((17, 11), "to Chester", 0)

    b.objective((3, 9), "Chadds Ford", 100)

    b.group(1, "Chadds Ford", 2)
    b.group(1, "Birmingham Hill", 2)
    b.group(1, "Greene's Division", 3)
    b.group(2, "Knyphausen", 1)
    b.group(2, "Cornwallis", 1)
    b.group(2, "Howe", 1)

    # Strengths in men after McGuire and Harris. Wayne's division, Stirn's
    # Hessians and the larger British brigades had more than 1,000 men: each is
    # drawn as one full unit of 1,000. Greene's division came up from its
    # reserve place behind Chadds Ford.
    A = 1
    b.leader(A, 0, "Anthony Wayne", "cont_gen", (4, 9), 2)
    b.unit(A, 0, "Wayne's Pennsylvanians", "cont", INF, VETERAN, b.men(1000), (3, 9))
    b.unit(A, 0, "Proctor's Artillery", "cont_guns", GUNS, VETERAN, 10, (3, 8))
    b.unit(A, 0, "Maxwell's Light Infantry", "cont_light", SKIRM, VETERAN, b.men(800), (3, 10))
    b.leader(A, 1, "John Sullivan", "cont_gen", (7, 6), 1)
    b.unit(A, 1, "Sullivan's Marylanders", "cont", INF, VETERAN, b.men(1000), (6, 5), disordered=1)
    b.unit(A, 1, "De Borre's Brigade", "cont", INF, MILITIA, b.men(700), (5, 6), disordered=1)
    b.leader(A, 1, "Lord Stirling", "cont_gen", (9, 6), 2)
    b.unit(A, 1, "Conway's Pennsylvanians", "cont", INF, VETERAN, b.men(900), (8, 5))
    b.unit(A, 1, "Knox's Guns", "cont_guns", GUNS, VETERAN, 10, (9, 5))
    b.unit(A, 1, "Woodford's Virginians", "cont", INF, VETERAN, b.men(800), (11, 5))
    b.unit(A, 1, "Scott's Virginians", "cont", INF, VETERAN, b.men(800), (12, 5))
    b.unit(A, 1, "Bland's Dragoons", "cont_dragoons", HORSE, VETERAN, b.men(200), (12, 8))
    b.leader(A, 2, "George Washington", "cont_gen", (9, 10), 3, cls=CRACK)
    b.leader(A, 2, "Nathanael Greene", "cont_gen", (6, 11), 2, arrival=3)
    b.unit(A, 2, "Weedon's Virginians", "cont", INF, CRACK, b.men(900), (7, 11), arrival=3)
    b.unit(A, 2, "Muhlenberg's Virginians", "cont", INF, VETERAN, b.men(900), (5, 11), arrival=4)

    B = 2
    b.leader(B, 3, "Wilhelm von Knyphausen", "hes_gen", (0, 9), 2)
    b.unit(B, 3, "Queen's Rangers", "loy_rangers", SKIRM, CRACK, b.men(400), (1, 8))
    b.unit(B, 3, "Ferguson's Riflemen", "br_rifles", SKIRM, CRACK, b.men(90), (1, 10))
    b.unit(B, 3, "71st Highlanders", "highl", INF, VETERAN, b.men(1000), (0, 8))
    b.unit(B, 3, "Stirn's Hessians", "hes_fus", INF, VETERAN, b.men(1000), (0, 10))
    b.unit(B, 3, "Knyphausen's Guns", "br_guns", GUNS, VETERAN, 10, (1, 9))
    b.leader(B, 4, "Lord Cornwallis", "br_gen", (12, 1), 2)
    b.unit(B, 4, "Brigade of Guards", "br_gren", INF, CRACK, b.men(1000), (6, 2))
    b.unit(B, 4, "1st Grenadiers", "br_gren", INF, CRACK, b.men(800), (8, 2))
    b.unit(B, 4, "2nd Grenadiers", "br_gren", INF, CRACK, b.men(800), (11, 2))
    b.unit(B, 4, "1st Light Infantry", "br_light", INF, CRACK, b.men(800), (13, 1))
    b.unit(B, 4, "2nd Light Infantry", "br_light", INF, CRACK, b.men(800), (14, 2))
    b.unit(B, 4, "Jaegers", "jaeger", SKIRM, CRACK, b.men(300), (16, 2))
    b.leader(B, 5, "William Howe", "br_gen", (10, 0), 2)
    b.unit(B, 5, "Hessian Grenadiers", "hes_gren", INF, CRACK, b.men(1000), (9, 1))
    b.unit(B, 5, "4th Brigade", "br_line", INF, VETERAN, b.men(1000), (12, 0))
    b.unit(B, 5, "Royal Artillery", "br_guns", GUNS, VETERAN, 10, (10, 1))

    b.settings = {
        "sideName": ["Continental Army", "British Army"], "upperMapSide": 2,
        "sideAction": [0, 1], "sideCommand": [1, 2], "sideSupply": [2, 2],
        "sideCanResupply": [1, 1], "initiativeSide": 2, "capturesPercent": [40, 70],
        "aiStyle": [0, 0], "weather": 3, "maxTurns": 25,
    }
    b.history = [
        "Brandywine, Pennsylvania, 11 September 1777.",
        "",
        "In the summer of 1777 Howe sailed his army from New York to the head of the Chesapeake to take "
        "Philadelphia, the rebel capital. Washington stood across his road behind the Brandywine, "
        "holding the fords with the army's weight at Chadds Ford, where the Great Road to Philadelphia "
        "crossed.",
        "",
        "Howe did as he had done on Long Island. Wilhelm von Knyphausen came up to Chadds Ford with 5,000 "
        "men and made a show of crossing, while Howe and Cornwallis marched 8,000 seventeen miles round "
        "by the upper fords, unreported, and came down on the American right flank from Osborne's Hill in "
        "the afternoon. Sullivan, Stirling and Stephen swung their divisions round to face north on the "
        "hill by the Birmingham Meeting House; Sullivan's own division arrived in disorder and broke.",
        "",
        "The Guards, grenadiers and light infantry drove up the hill in the face of the guns. Lafayette "
        "was wounded rallying the line. Greene's division marched four miles in under an hour and held "
        "the road at Dilworth until dark, while at Chadds Ford Knyphausen crossed at last and pushed Wayne "
        "back. The army escaped to Chester, beaten but not broken; Howe entered Philadelphia two weeks "
        "later.",
        "",
        "About 14,600 Americans faced some 15,500 British and Hessians; the map holds the divisions that "
        "fought, each brigade of more than 1,000 men drawn as one full unit.",
        "",
        "You command: the British hold the upper map area and attack first; Knyphausen stands across the "
        "creek at Chadds Ford, where Wayne holds the road on the heights of the east bank, and Greene comes "
        "up from his reserve place behind Chadds Ford. The British win by taking {need2} American units or "
        "by carrying the ford; the Americans win by breaking {need1} British units.",
    ]
    return b
