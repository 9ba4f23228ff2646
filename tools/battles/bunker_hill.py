"""Bunker Hill, 17 June 1775: the Charlestown peninsula, north at the top.

Sources: Richard M. Ketchum, "Decisive Day: The Battle for Bunker Hill"
(1974); Richard Frothingham, "History of the Siege of Boston" (1849); Nathaniel
Philbrick, "Bunker Hill: A City, a Siege, a Revolution" (2013); National Park
Service, Boston National Historical Park, "The Battle of Bunker Hill"."""

from battlegen import *


def build():
    b = Battle("Bunker Hill 1775", "bunker hill.bmp", 18, 11, seed=1775, scale=25)
    # Mystic River along the north-east, the Charles to the south-west.
    mystic = [(c, r) for r in range(0, 7) for c in range(11 + r, 18)]
    charles = [(c, r) for r in range(5, 11) for c in range(0, r - 4)] + rect(0, 0, 1, 1) + rect(0, 2, 0, 4)
    b.terrain("pasture", rect(2, 0, 17, 10))
    b.terrain("hill", disc(5, 2, 2) + disc(8, 5, 1) + [(9, 6), (7, 6), (12, 7), (13, 7)])
    b.terrain("highhill", [(5, 2), (4, 2), (5, 1)])
    b.terrain("pond", mystic + charles)
    b.terrain("marsh", [(10, 5), (10, 4)])
    b.terrain("rough", [(12, 4), (13, 4)])  # the brick kilns and clay pits by the Mystic
    b.terrain("ploughed", [(9, 8), (10, 8), (11, 9)])
    b.terrain("fields", rect(10, 6, 11, 7) + [(8, 7), (6, 7)])
    b.terrain("orchard", [(4, 6), (5, 6)])
    b.terrain("trees", [(3, 4), (6, 3), (2, 5)])
    # Charlestown and its meeting house on the Charles shore.
    b.terrain("town", [(4, 8), (5, 8), (6, 9), (7, 9), (5, 9)])
    b.terrain("church", [(6, 8)])
    b.line("road", [(3, -1), (3, 0), (4, 1), (5, 3), (6, 5), (6, 7), (5, 9), (6, 10)])
    b.line("road", [(7, 9), (10, 9), (13, 9), (15, 9)])
    b.line("trail", [(6, 5), (7, 6), (11, 8), (12, 8)])
    # Prescott's redoubt and breastwork, the rail fence and Stark's beach wall.
    b.terrain("works", [(7, 4), (8, 4), (7, 5), (8, 5), (9, 4)])
    b.terrain("railfence", [(10, 3), (11, 3), (12, 3)])
    b.terrain("stonewall", [(13, 3)])
    b.terrain("stonewall", [(11, 6), (9, 7)])
    b.terrain("railfence", [(12, 6), (8, 8)])
    b.shores()

    b.text((3, 0), "Charlestown Neck", 1)
    b.text((4, 4), "Bunker's Hill", 2)
    b.text((9, 6), "Breed's Hill", 2)
    b.text((11, 2), "Rail Fence", 0)
    b.text((14, 1), "Mystic River", 2, water=True)
    b.text((2, 10), "Charles River", 2, water=True)
    b.text((4, 9), "Charlestown", 1)
    b.text((15, 10), "Moulton's Point", 1)
    b.text((13, 6), "Moulton's Hill", 0)

    b.objective((7, 4), "Redoubt", 100)

    b.group(1, "Redoubt", 2)
    b.group(1, "Rail Fence", 2)
    b.group(1, "Bunker's Hill", 3)
    b.group(2, "Pigot's Wing", 1)
    b.group(2, "Howe's Wing", 1)
    b.group(2, "Reinforcements", 3)

    # Strengths in men after Ketchum and Frothingham: about 2,500 Americans
    # came onto the peninsula, against 2,200 British in the first two
    # landings and 400 more with Clinton. No rifle company had reached the
    # army yet: every American here carried a musket.
    A = 1
    b.leader(A, 0, "William Prescott", "mil_col", (7, 4), 2)
    b.leader(A, 0, "Joseph Warren", "mil_col", (8, 4), 2)
    b.unit(A, 0, "Prescott's Regiment", "militia", INF, VETERAN, b.men(300), (7, 5))
    b.unit(A, 0, "Frye's Regiment", "militia", INF, MILITIA, b.men(250), (8, 5))
    b.unit(A, 0, "Bridge's Regiment", "militia", INF, MILITIA, b.men(200), (9, 4))
    b.unit(A, 0, "Gridley's Artillery", "cont_guns", GUNS, MILITIA, 10, (9, 3))
    b.unit(A, 0, "Charlestown Snipers", "militia", SKIRM, MILITIA, b.men(100), (6, 8))
    b.unit(A, 1, "Knowlton's Connecticut", "militia", INF, VETERAN, b.men(200), (10, 3))
    b.unit(A, 1, "Reed's New Hampshire", "militia", INF, MILITIA, b.men(300), (11, 3))
    b.unit(A, 1, "Stark's New Hampshire", "militia", INF, VETERAN, b.men(300), (12, 3))
    b.unit(A, 1, "Stark's Beach Wall", "militia", INF, VETERAN, b.men(150), (13, 3))
    b.leader(A, 2, "Israel Putnam", "mil_col", (5, 2), 2)
    b.unit(A, 2, "Gerrish's Regiment", "militia", INF, MILITIA, b.men(300), (5, 3))
    b.unit(A, 2, "Little's Regiment", "militia", INF, MILITIA, b.men(300), (4, 1), arrival=2)
    b.unit(A, 2, "Gardner's Regiment", "militia", INF, MILITIA, b.men(300), (2, 1), arrival=3)

    B = 2
    b.leader(B, 3, "Robert Pigot", "br_gen", (10, 8), 1)
    b.unit(B, 3, "38th Foot", "br_line", INF, VETERAN, b.men(250), (8, 9))
    b.unit(B, 3, "43rd Foot", "br_line", INF, VETERAN, b.men(250), (9, 9))
    b.unit(B, 3, "47th Foot", "br_line", INF, VETERAN, b.men(250), (10, 9))
    b.leader(B, 4, "William Howe", "br_gen", (13, 9), 2)
    b.unit(B, 4, "Light Infantry Bn", "br_light", INF, CRACK, b.men(350), (15, 7))
    b.unit(B, 4, "Grenadier Bn", "br_gren", INF, CRACK, b.men(350), (14, 8))
    b.unit(B, 4, "5th Foot", "br_line", INF, VETERAN, b.men(250), (12, 8))
    b.unit(B, 4, "52nd Foot", "br_line", INF, VETERAN, b.men(250), (13, 8))
    b.unit(B, 4, "Royal Artillery", "br_guns", GUNS, VETERAN, 10, (12, 7))
    b.unit(B, 5, "1st Marines", "br_line", INF, VETERAN, b.men(350), (11, 10), arrival=2)
    b.leader(B, 5, "Henry Clinton", "br_gen", (13, 10), 1, arrival=3)
    b.unit(B, 5, "2nd Marines", "br_line", INF, VETERAN, b.men(200), (10, 10), arrival=3)
    b.unit(B, 5, "63rd Foot", "br_line", INF, VETERAN, b.men(200), (12, 10), arrival=3)

    b.settings = {
        "sideName": ["Provincial Army", "Boston Garrison"], "upperMapSide": 1,
        "sideAction": [0, 1], "sideCommand": [1, 1], "sideSupply": [1, 2],
        "sideCanResupply": [0, 1], "initiativeSide": 2, "capturesPercent": [60, 50],
        "aiStyle": [2, 1], "maxTurns": 20,
    }
    b.history = [
        "Bunker Hill, Charlestown, Massachusetts, 17 June 1775.",
        "",
        "Two months after Lexington and Concord the New England militia held the British army shut up in "
        "Boston. On the night of 16 June Colonel William Prescott led about a thousand men onto the "
        "Charlestown peninsula and, passing Bunker's Hill, dug a redoubt on the lower Breed's Hill, "
        "within cannon shot of the town. At dawn the ships in the harbour opened fire; the men dug on. "
        "Dr. Joseph Warren, president of the Provincial Congress and named a major general three days "
        "before, came into the redoubt as a volunteer and would not take the command.",
        "",
        "General Thomas Gage sent Major General William Howe across the Charles with the grenadier and "
        "light companies and four regiments. Howe landed at Moulton's Point and planned to turn the "
        "American left along the Mystic shore while Brigadier Robert Pigot held them in front. But John "
        "Stark and Thomas Knowlton had lined a rail fence stuffed with hay down to the water, and Stark "
        "had piled a stone wall across the beach.",
        "",
        "Twice the redcoats came up through the long grass and the fences and twice they were shot down at "
        "close range; Howe had Charlestown burned to rid Pigot of its snipers. Reinforced with Clinton, "
        "the marines and the 63rd, the third assault went in with the bayonet as the Americans' powder ran "
        "out, carried the redoubt, where Warren was killed among the last to leave it, and drove them back "
        "over Bunker's Hill and the Neck. The British held the field and lost more than a thousand men.",
        "",
        "About 2,500 Americans came onto the peninsula against some 2,600 British, all of them on the "
        "map. No rifle company had yet reached the army round Boston: the Americans fought with muskets, "
        "the snipers in Charlestown too.",
        "",
        "You command: the Americans hold the upper map area and defend the redoubt, the breastwork and the "
        "fence, Prescott in the redoubt; they have little powder and cannot resupply. The British attack first. The British win by "
        "taking {need2} American units; the Americans win by breaking {need1} British units before then.",
    ]
    return b
