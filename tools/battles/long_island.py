"""Long Island, 27 August 1776: the Heights of Guan between the Brooklyn
lines and the Flatbush plain, north at the top.

Sources: Henry P. Johnston, "The Campaign of 1776 around New York and
Brooklyn" (1878); John J. Gallagher, "The Battle of Brooklyn, 1776" (1995);
Barnet Schecter, "The Battle for New York" (2002)."""

from battlegen import *


def build():
    b = Battle("Long Island 1776", "long island.bmp", 20, 12, seed=1776 * 2, scale=50)
    bay = [(c, r) for r in range(3, 12) for c in range(0, 1 + (r - 3) // 3)]
    b.terrain("marsh", rect(0, 0, 5, 2) + [(1, 3), (2, 3), (1, 4)])  # Gowanus Creek and its marsh
    b.terrain("pond", bay + [(0, 1), (1, 1)])
    b.terrain("reeds", [(2, 2), (3, 2), (4, 1), (2, 0)])
    # The Heights of Guan: a long wooded ridge cut by the passes.
    ridge = [(c, r) for r in range(4, 7) for c in range(3, 20)]
    b.terrain("hill", ridge)
    b.terrain("highhill", [(c, 5) for c in (5, 6, 7, 11, 15, 16, 17, 18)])
    b.terrain("hwoods", [p for p in ridge if p[0] not in (9, 13)])
    b.terrain("lwoods", [(19, 7), (18, 7), (2, 5), (2, 6)])
    b.terrain("pasture", rect(6, 2, 19, 3))
    b.terrain("fields", rect(3, 8, 19, 11))
    b.terrain("ploughed", [(6, 9), (7, 10), (11, 10), (12, 9), (15, 10), (16, 9), (17, 11)])
    b.terrain("crops", [(5, 8), (14, 8), (16, 8), (8, 11)])
    b.line("road", [(3, 12), (2, 9), (3, 6), (3, 4), (4, 2), (5, 0), (5, -1)])      # Gowanus Road
    b.line("road", [(9, 12), (9, 9), (9, 5), (9, 2), (8, 0), (8, -1)])              # Flatbush Road
    b.line("road", [(13, 12), (13, 9), (13, 5), (12, 3), (12, 2)])                   # to Bedford Pass
    b.line("road", [(20, 4), (16, 3), (12, 2), (9, 2)])                              # Jamaica Road
    b.line("trail", [(3, 8), (9, 9), (13, 9), (19, 8)])                              # the plain road
    b.terrain("works", [(c, 0) for c in range(6, 14)] + [(13, 1)])                   # the Brooklyn lines
    b.terrain("farm", [(4, 2)])    # the Vechte-Cortelyou house
    b.terrain("town", [(9, 9), (10, 9), (8, 10)])  # Flatbush
    b.terrain("church", [(9, 10)])
    b.terrain("town", [(12, 2), (13, 2)])  # Bedford
    b.terrain("farm", [(18, 3)])   # Howard's tavern
    b.shores()

    b.text((10, 1), "Brooklyn Lines", 1)
    b.text((8, 6), "Heights of Guan", 2)
    b.text((8, 11), "Flatbush", 1)
    b.text((14, 1), "Bedford", 1)
    b.text((0, 7), "Gowanus Bay", 1, water=True)
    b.text((2, 1), "Gowanus Creek", 0, water=True)
    b.text((19, 4), "Jamaica Pass", 0)
    b.text((10, 4), "Flatbush Pass", 0)
    b.text((14, 4), "Bedford Pass", 0)
    b.text((4, 3), "Old Stone House", 0)

    b.group(1, "Stirling", 2)
    b.group(1, "Sullivan", 2)
    b.group(1, "Brooklyn Lines", 3)
    b.group(2, "Grant", 1)
    b.group(2, "De Heister", 1)
    b.group(2, "Clinton's Column", 1)

    # Strengths in men after Johnston and Gallagher: some 9,000 Americans on
    # Long Island against about 20,000 British and Hessians.
    A = 1
    b.leader(A, 0, "Lord Stirling", "cont_gen", (4, 5), 2)
    b.unit(A, 0, "Smallwood's Marylanders", "cont", INF, CRACK, b.men(400), (3, 6))
    b.unit(A, 0, "Haslet's Delawares", "cont", INF, VETERAN, b.men(400), (4, 6))
    b.unit(A, 0, "Atlee's Pennsylvanians", "militia", INF, MILITIA, b.men(300), (2, 8))
    b.unit(A, 0, "Kichline's Riflemen", "mil_rifles", SKIRM, VETERAN, b.men(200), (5, 6))
    b.unit(A, 0, "Parsons' Connecticut", "cont", INF, MILITIA, b.men(250), (6, 5))
    b.leader(A, 1, "John Sullivan", "cont_gen", (10, 3), 1)
    b.unit(A, 1, "Wyllys' Connecticut", "cont", INF, VETERAN, b.men(300), (9, 5))
    b.unit(A, 1, "Hand's Riflemen", "cont_rifles", SKIRM, VETERAN, b.men(200), (10, 6))
    b.unit(A, 1, "Chester's Connecticut", "cont", INF, MILITIA, b.men(300), (8, 5))
    b.unit(A, 1, "Miles' Riflemen", "mil_rifles", SKIRM, VETERAN, b.men(500), (15, 5))
    b.unit(A, 1, "Brodhead's Pennsylvanians", "mil_rifles", SKIRM, MILITIA, b.men(400), (17, 5))
    b.leader(A, 2, "Israel Putnam", "cont_gen", (10, 0), 1)
    b.unit(A, 2, "Brooklyn Guns", "cont_guns", GUNS, MILITIA, 10, (9, 0))
    b.unit(A, 2, "Lasher's New York Militia", "militia", INF, MILITIA, b.men(500), (7, 0))
    b.unit(A, 2, "Little's Massachusetts", "cont", INF, VETERAN, b.men(400), (11, 0))

    # The British and Hessian brigades and the flank battalions had 1,000 to
    # 1,600 men each: each is drawn as one full unit of 1,000.
    B = 2
    b.leader(B, 3, "James Grant", "br_gen", (3, 11), 1)
    b.unit(B, 3, "4th Brigade", "br_line", INF, VETERAN, b.men(1000), (3, 9))
    b.unit(B, 3, "6th Brigade", "br_line", INF, VETERAN, b.men(1000), (4, 10))
    b.unit(B, 3, "42nd Highlanders", "highl", INF, CRACK, b.men(800), (5, 9))
    b.leader(B, 4, "Leopold von Heister", "hes_gen", (10, 11), 1)
    b.unit(B, 4, "Von Donop's Grenadiers", "hes_gren", INF, CRACK, b.men(1000), (9, 8))
    b.unit(B, 4, "Jaegers", "jaeger", SKIRM, CRACK, b.men(200), (11, 8))
    b.unit(B, 4, "Von Mirbach's Brigade", "hes_fus", INF, VETERAN, b.men(1000), (8, 9))
    b.unit(B, 4, "Von Stirn's Brigade", "hes_fus", INF, VETERAN, b.men(1000), (11, 9))
    b.unit(B, 4, "Hessian Guns", "hes_guns", GUNS, VETERAN, 10, (10, 10))
    b.leader(B, 5, "Henry Clinton", "br_gen", (19, 3), 2, arrival=2)
    b.unit(B, 5, "Light Infantry", "br_light", INF, CRACK, b.men(1000), (18, 2), arrival=2)
    b.unit(B, 5, "British Grenadiers", "br_gren", INF, CRACK, b.men(1000), (19, 2), arrival=3)
    b.unit(B, 5, "Brigade of Guards", "br_gren", INF, CRACK, b.men(1000), (18, 1), arrival=3)
    b.unit(B, 5, "71st Highlanders", "highl", INF, VETERAN, b.men(1000), (19, 1), arrival=4)
    b.unit(B, 5, "17th Light Dragoons", "br_dragoons", HORSE, VETERAN, b.men(300), (17, 2), arrival=2)

    b.settings = {
        "sideName": ["Continental Army", "British Army"], "upperMapSide": 1,
        "sideAction": [0, 1], "sideCommand": [2, 2], "sideSupply": [1, 2],
        "sideCanResupply": [1, 1], "initiativeSide": 2, "capturesPercent": [20, 80],
        "aiStyle": [2, 0], "maxTurns": 25,
    }
    b.history = [
        "Long Island, New York, 27 August 1776.",
        "",
        "In the summer of 1776 the largest fleet ever seen in America brought General William Howe's army "
        "to New York. Washington held Manhattan and, across the East River, fortified Brooklyn. On 22 "
        "August Howe landed on Long Island, and the Americans pushed forward onto the Heights of Guan, a "
        "wooded ridge with four passes, between the Brooklyn lines and the plain of Flatbush.",
        "",
        "Howe meant to hold them in front and march round them. In the night Major General Henry Clinton "
        "led 10,000 men east through the unguarded Jamaica Pass, with Howe and Cornwallis, while James "
        "Grant came up the Gowanus Road along the bay and the Hessians of Leopold von Heister faced the "
        "Flatbush Pass. John Sullivan held the passes; Lord Stirling the road by the bay.",
        "",
        "At nine in the morning Clinton's guns at Bedford, behind the American left, signalled the "
        "attack. Sullivan's men, taken between the Hessian bayonets and Clinton's column, broke and "
        "were hunted through the woods; Sullivan was taken. Stirling held Grant on the Gowanus Road until "
        "he found the British behind him too; he led 400 Marylanders again and again against Cornwallis at "
        "the Vechte-Cortelyou house so that the rest could cross Gowanus Creek. Two nights later "
        "Washington carried the army over the East River in the fog.",
        "",
        "About 9,000 Americans held Long Island against some 20,000 British and Hessians. The map holds "
        "the troops on the ridge and part of the Brooklyn garrison, and the British brigades that "
        "attacked them, each drawn as one full unit although most were larger.",
        "",
        "You command: the Americans hold the upper map area and defend the ridge; the British attack "
        "first, and Clinton's column comes round the American left from the Jamaica Pass. The British win "
        "by taking {need2} American units; the Americans win by breaking {need1} of the attackers.",
    ]
    return b
