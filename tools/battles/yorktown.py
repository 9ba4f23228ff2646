"""Yorktown, 14 October 1781: the storming of Redoubts 9 and 10 between the
allied second parallel and the British inner works, north at the top.

Sources: Jerome A. Greene, "The Guns of Independence: The Siege of Yorktown,
1781" (2005); Henry P. Johnston, "The Yorktown Campaign and the Surrender of
Cornwallis" (1881); National Park Service, Colonial National Historical Park,
"The Siege of Yorktown" and "Redoubts 9 and 10"."""

from battlegen import *


def build():
    b = Battle("Yorktown 1781", "yorktown.bmp", 18, 11, seed=1781 * 7, scale=40)
    york = [(c, r) for r in range(11) for c in range(16, 18)] + rect(13, 0, 15, 0) + [(15, 1), (15, 2)]
    b.terrain("pond", york)
    b.terrain("hill", [(14, 3), (14, 4), (15, 3), (15, 4), (14, 5), (13, 5), (15, 5)])  # the river bluff
    b.terrain("marsh", [(0, r) for r in range(2, 11)] + [(1, 6), (1, 7), (1, 8)])  # Yorktown Creek
    b.terrain("lwoods", [(1, 2), (1, 3), (1, 4), (1, 9), (1, 10), (15, 8), (15, 9), (15, 10)])
    b.terrain("rough", [(c, r) for r in (4, 5, 6, 7) for c in range(3, 15) if (c + r) % 4 == 0])  # shell-torn ground
    b.terrain("ploughed", [(4, 7), (6, 8), (11, 7)])
    b.terrain("trees", [(2, 8), (3, 10), (12, 10)])
    b.line("road", [(-1, 9), (3, 7), (5, 4), (6, 1), (6, 0), (6, -1)])   # Hampton Road into the town
    b.line("road", [(6, 0), (12, 0)])                                    # Main Street
    b.line("trail", [(9, 11), (9, 9), (11, 6)])
    b.line("stream", [(1, -1), (1, 5), (0, 7), (0, 11)])                 # Yorktown Creek
    b.terrain("town", [(3, 0), (4, 0), (5, 0), (7, 0), (8, 0), (9, 0), (4, 1), (7, 1), (10, 0)])
    b.terrain("church", [(6, 0)])
    b.terrain("works", [(c, 2) for c in range(2, 15)] + [(2, 1)])          # the British inner line
    b.terrain("works", [(9, 5), (13, 5)])                                # Redoubts 9 and 10
    b.terrain("abatis", [(9, 6), (10, 5), (12, 6), (13, 6), (8, 5)])
    b.terrain("works", [(c, 9) for c in range(3, 15)])                   # the second parallel
    b.terrain("camp", [(5, 10), (11, 10)])
    b.shores()

    b.text((5, 1), "Yorktown", 2)
    b.text((10, 4), "Redoubt 9", 1)
    b.text((12, 4), "Redoubt 10", 1)
    b.text((16, 6), "York River", 2, water=True)
    b.text((7, 10), "Second Parallel", 1)
    b.text((2, 5), "Yorktown Creek", 0, water=True)
    b.text((1, 8), "to Williamsburg", 0)  # on the open marsh above the road, clear of the trees

    b.objective((9, 5), "Redoubt 9", 50)
    b.objective((13, 5), "Redoubt 10", 50)
    b.objective((5, 2), "Hornwork", 50)

    b.group(1, "French Grenadiers", 1)
    b.group(1, "Allied Lines", 2)
    b.group(1, "American Light Infantry", 1)
    b.group(2, "Redoubt 9", 2)
    b.group(2, "Inner Works", 2)
    b.group(2, "Redoubt 10", 2)

    # Strengths in men: the French and American returns of early October and
    # the British return of 1 October, after Greene and Johnston.
    A = 1
    b.leader(A, 0, "Baron de Viomenil", "fr_gen", (8, 8), 2)
    b.unit(A, 0, "Royal Deux-Ponts", "fr_line", INF, CRACK, b.men(1000), (9, 8))
    b.unit(A, 0, "Gatinois", "fr_line", INF, CRACK, b.men(900), (7, 8))
    b.unit(A, 0, "French Chasseurs", "fr_chass", SKIRM, CRACK, b.men(200), (10, 8))
    b.leader(A, 1, "George Washington", "cont_gen", (9, 10), 3, cls=CRACK)
    b.leader(A, 1, "Comte de Rochambeau", "fr_gen", (5, 10), 2, cls=CRACK)
    b.unit(A, 1, "Bourbonnais", "fr_line", INF, VETERAN, b.men(1000), (6, 9))
    b.unit(A, 1, "Soissonnais", "fr_line", INF, VETERAN, b.men(1000), (4, 9))
    b.unit(A, 1, "Agenais", "fr_line", INF, VETERAN, b.men(900), (3, 8))
    b.unit(A, 1, "French Siege Guns", "fr_guns", GUNS, CRACK, 10, (7, 9))
    b.unit(A, 1, "Lamb's Artillery", "cont_guns", GUNS, VETERAN, 10, (11, 9))
    b.unit(A, 1, "Steuben's Virginians", "cont", INF, VETERAN, b.men(600), (10, 10))
    b.leader(A, 2, "Alexander Hamilton", "cont_gen", (13, 8), 2, portrait="cont_col")
    b.unit(A, 2, "Gimat's Light Infantry", "cont_light", INF, CRACK, b.men(350), (12, 8))
    b.unit(A, 2, "Laurens' Light Infantry", "cont_light", INF, CRACK, b.men(350), (14, 8))
    b.leader(A, 2, "Marquis de Lafayette", "cont_gen", (13, 10), 1)
    b.unit(A, 2, "Muhlenberg's Light Infantry", "cont_light", INF, VETERAN, b.men(350), (12, 9))
    b.unit(A, 2, "Sappers and Miners", "cont", INF, VETERAN, b.men(50), (14, 9))

    B = 2
    b.unit(B, 3, "Redoubt 9 Garrison", "hes_fus", INF, VETERAN, b.men(120), (9, 5))
    b.unit(B, 3, "Regiment von Bose", "hes_fus", INF, VETERAN, b.men(300), (7, 3))
    b.unit(B, 3, "Anspach-Bayreuth", "hes_fus", INF, VETERAN, b.men(900), (5, 3))
    b.leader(B, 4, "Lord Cornwallis", "br_gen", (7, 1), 2, cls=CRACK)
    b.unit(B, 4, "71st Highlanders", "highl", INF, VETERAN, b.men(240), (4, 2))
    b.unit(B, 4, "23rd Royal Welch Fusiliers", "br_line", INF, CRACK, b.men(200), (6, 2))
    b.unit(B, 4, "43rd Foot", "br_line", INF, VETERAN, b.men(300), (8, 2))
    b.unit(B, 4, "33rd Foot", "br_line", INF, VETERAN, b.men(200), (10, 2))
    b.unit(B, 4, "Royal Artillery", "br_guns", GUNS, VETERAN, 10, (9, 2))
    b.unit(B, 4, "Hornwork Guns", "br_guns", GUNS, VETERAN, 10, (5, 2))
    b.unit(B, 4, "Anspach Jaegers", "jaeger", SKIRM, CRACK, b.men(60), (3, 1))
    b.unit(B, 5, "Redoubt 10 Garrison", "br_line", INF, VETERAN, b.men(70), (13, 5))
    b.unit(B, 5, "76th Highlanders", "highl", INF, VETERAN, b.men(600), (12, 2))
    b.unit(B, 5, "Light Infantry", "br_light", INF, CRACK, b.men(500), (14, 2))

    b.settings = {
        "sideName": ["Allied Army", "Cornwallis' Army"], "upperMapSide": 2,
        "sideAction": [1, 0], "sideCommand": [2, 1], "sideSupply": [2, 1],
        "sideCanResupply": [1, 0], "initiativeSide": 1, "capturesPercent": [70, 30],
        "aiStyle": [1, 2], "maxTurns": 25,
    }
    b.history = [
        "Yorktown, Virginia, 14 October 1781.",
        "",
        "Lord Cornwallis had marched out of the Carolinas into Virginia and, ordered to hold a port for "
        "the fleet, fortified Yorktown on the York River. But in September the French fleet of the Comte "
        "de Grasse beat the Royal Navy off the Chesapeake, and Washington and the Comte de Rochambeau "
        "marched their armies 450 miles from New York and shut him in with 16,000 men against his 8,000.",
        "",
        "The allies dug their first parallel and battered the town with siege guns. To open the second "
        "parallel close under the British works they had to take two outlying redoubts by the river, "
        "Numbers 9 and 10. On the night of 14 October, with unloaded muskets so that no shot would give "
        "them away, 400 French grenadiers and chasseurs under the Baron de Viomenil and the Comte de "
        "Deux-Ponts went for Redoubt 9, and 400 American light infantry under Alexander Hamilton for "
        "Redoubt 10, while the sappers cut through the abatis.",
        "",
        "Hamilton's men carried Redoubt 10 in ten minutes with the bayonet; the French, held longer at the "
        "abatis, stormed Redoubt 9 under heavy fire. The guns of the second parallel now swept the whole "
        "of the British works. A sortie two nights later failed, a storm scattered the boats in which "
        "Cornwallis meant to cross to Gloucester, and on 19 October his army marched out and laid down its "
        "arms.",
        "",
        "The map holds the assault and the regiments in the lines facing it, some 6,000 allies against "
        "4,000 British. Tarleton's Legion and Simcoe's Queen's Rangers were across the river at "
        "Gloucester Point and are not here.",
        "",
        "You command: the British hold the upper map area and defend the redoubts and the inner works; "
        "they cannot bring up more ammunition. The allies attack first. The allies win by taking {need1} "
        "British units, or by holding both redoubts and the hornwork on the Hampton road, the gate of "
        "the inner works; the redoubts alone put them ahead when time runs out. The British win by "
        "breaking {need2} of the assaulting units.",
    ]
    return b
