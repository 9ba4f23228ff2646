"""Camden, 16 August 1780: the pine barrens astride the Waxhaw Road, north
at the top.

Sources: Jim Piecuch, "The Battle of Camden: A Documentary History" (2006),
with Otho Williams's "Narrative of the Campaign of 1780"; John Buchanan, "The
Road to Guilford Courthouse" (1997); Henry Lumpkin, "From Savannah to
Yorktown" (1981)."""

from battlegen import *


def build():
    b = Battle("Camden 1780", "camden.bmp", 16, 11, seed=1780, scale=30)
    b.terrain("rough", rect(2, 0, 13, 10))  # sandy pine barren, clear of undergrowth
    b.terrain("clear", rect(3, 2, 12, 9))
    b.terrain("marsh", [(c, r) for r in range(1, 10) for c in (0, 1, 14, 15)] + [(2, 4), (2, 5), (13, 5),
                                                                               (13, 6), (2, 8)])
    b.terrain("hill", [(5, 2), (6, 2), (7, 2), (8, 2), (9, 1), (10, 2)])
    b.terrain("trees", [(c, r) for r in range(0, 11) for c in range(2, 14) if (c * 7 + r * 3) % 5 == 0])
    b.terrain("lwoods", [(c, r) for r in range(1, 10) for c in (0, 15)] + [(1, 2), (14, 7), (14, 2),
                                                                         (1, 7)])
    b.terrain("reeds", [(1, 4), (1, 5), (14, 4), (14, 5), (2, 5), (13, 6)])
    b.clear_cover([(c, 5) for c in range(3, 13)])  # the open ground where the lines met
    b.line("road", [(8, -1), (8, 3), (7, 6), (8, 9), (8, 11)])  # the Waxhaw Road
    b.line("stream", [(-1, 0), (4, 0), (9, 0), (16, 0)])          # Gum Swamp Creek
    b.line("stream", [(-1, 10), (5, 10), (11, 10), (16, 10)])     # Saunders Creek
    b.terrain("camp", [(9, 0)])

    b.text((8, 0), "to Rugeley's Mill", 0)
    b.text((9, 10), "to Camden", 0)
    b.text((3, 0), "Gum Swamp Creek", 0, water=True)
    b.text((3, 10), "Saunders Creek", 0, water=True)
    b.text((1, 6), "Swamp", 1)   # on open marsh, clear of the trees
    b.text((14, 6), "Swamp", 1)
    b.text((6, 5), "Waxhaw Road", 1)

    b.group(1, "De Kalb's Continentals", 2)
    b.group(1, "Caswell's Militia", 2)
    b.group(1, "Stevens' Militia", 2)
    b.group(2, "Rawdon's Wing", 1)
    b.group(2, "Cornwallis' Reserve", 3)
    b.group(2, "Webster's Wing", 1)

    # Strengths in men: Otho Williams's return of the American army fit for
    # duty (about 3,050) and the British return of 15 August (about 2,240).
    A = 1
    b.leader(A, 0, "Johann de Kalb", "cont_gen", (4, 3), 3)
    b.unit(A, 0, "2nd Maryland Brigade", "cont", INF, CRACK, b.men(400), (4, 4))
    b.unit(A, 0, "Delaware Regiment", "cont", INF, CRACK, b.men(250), (5, 4))
    b.unit(A, 0, "1st Maryland Brigade", "cont", INF, VETERAN, b.men(400), (6, 2))
    b.leader(A, 1, "Horatio Gates", "cont_gen", (8, 1), 0)
    # Caswell's North Carolina division: the brigades of Rutherford, Gregory and Butler.
    b.unit(A, 1, "Gregory's NC Militia", "militia", INF, MILITIA, b.men(400), (7, 4))
    b.unit(A, 1, "Rutherford's NC Militia", "militia", INF, MILITIA, b.men(400), (8, 4))
    b.unit(A, 1, "Butler's NC Militia", "militia", INF, MILITIA, b.men(400), (9, 4))
    b.unit(A, 1, "Singleton's Artillery", "cont_guns", GUNS, VETERAN, 10, (6, 4))
    b.unit(A, 1, "Armand's Legion", "cont_dragoons", HORSE, MILITIA, b.men(120), (9, 2))
    # Every Virginian on the field was of Edward Stevens's brigade.
    b.unit(A, 2, "Stevens' Virginia Militia", "militia", INF, MILITIA, b.men(700), (10, 4))
    b.unit(A, 2, "Porterfield's Light Inf", "mil_rifles", SKIRM, VETERAN, b.men(100), (11, 3))

    B = 2
    b.leader(B, 3, "Lord Rawdon", "br_gen", (4, 8), 2, portrait="br_col")
    b.unit(B, 3, "Volunteers of Ireland", "loy_line", INF, VETERAN, b.men(303), (5, 7))
    b.unit(B, 3, "Legion Infantry", "loy_line", INF, VETERAN, b.men(126), (4, 7))
    b.unit(B, 3, "Royal North Carolina", "loy_line", INF, MILITIA, b.men(267), (3, 7))
    b.unit(B, 3, "Bryan's NC Volunteers", "loy_line", INF, MILITIA, b.men(202), (6, 7))
    b.leader(B, 4, "Lord Cornwallis", "br_gen", (8, 9), 3, cls=CRACK)
    b.unit(B, 4, "71st Highlanders 1st Bn", "highl", INF, VETERAN, b.men(144), (7, 9))
    b.unit(B, 4, "71st Highlanders 2nd Bn", "highl", INF, VETERAN, b.men(110), (9, 9))
    b.unit(B, 4, "Tarleton's Legion", "legion", HORSE, CRACK, b.men(182), (8, 10))
    b.unit(B, 4, "Royal Artillery", "br_guns", GUNS, VETERAN, 10, (8, 7))
    b.leader(B, 5, "James Webster", "br_gen", (11, 8), 2, portrait="br_col")
    b.unit(B, 5, "Light Infantry", "br_light", INF, CRACK, b.men(148), (12, 7))
    b.unit(B, 5, "23rd Royal Welch Fusiliers", "br_line", INF, CRACK, b.men(292), (11, 7))
    b.unit(B, 5, "33rd Foot", "br_line", INF, CRACK, b.men(238), (10, 7))

    b.settings = {
        "sideName": ["Grand Army", "Cornwallis' Army"], "upperMapSide": 1,
        "sideAction": [0, 1], "sideCommand": [0, 2], "sideSupply": [1, 2],
        "sideCanResupply": [1, 1], "initiativeSide": 2, "capturesPercent": [50, 50],
        "aiStyle": [0, 1], "weather": 3, "maxTurns": 20,
    }
    b.history = [
        "Camden, South Carolina, 16 August 1780.",
        "",
        "Charleston had fallen in May with the whole southern Continental army. Congress sent Horatio "
        "Gates, the victor of Saratoga, to raise a new one. With Johann de Kalb's Maryland and Delaware "
        "Continentals and the militia of North Carolina and Virginia he marched on the British post at "
        "Camden through a barren country, his men living on green corn and molasses.",
        "",
        "Lord Cornwallis came out of Camden the same night to surprise him. The two columns ran into each "
        "other on the Waxhaw Road at two in the morning, between two swamps that left no room to turn. At "
        "dawn Gates put his militia on the left, facing Lieutenant Colonel James Webster's regulars, and "
        "de Kalb's Continentals on the right against Lord Rawdon's provincials, with Smallwood's "
        "Marylanders in reserve.",
        "",
        "Gates ordered the Virginians forward. Webster's 23rd and 33rd charged them with the bayonet "
        "before they had formed; the Virginians threw down their loaded muskets and ran, and the North "
        "Carolinians after them, and Gates with them, sixty miles to Charlotte. De Kalb's Continentals "
        "fought on alone against the whole British army until Tarleton's Legion rode into their rear. De "
        "Kalb fell with eleven wounds; the army was destroyed.",
        "",
        "Gates had about 3,050 men fit for duty, not the 7,000 he believed, against Cornwallis's 2,240; "
        "all of both armies is on the map.",
        "",
        "You command: the Americans hold the upper map area and defend under poor command; the British "
        "attack first. The British win by taking {need2} American units; the Americans win by breaking "
        "{need1} British units, for which the Continentals must stand after the militia have gone.",
    ]
    return b
