"""Trenton, 26 December 1776: the town between the Delaware and the
Assunpink, north at the top.

Sources: David Hackett Fischer, "Washington's Crossing" (2004), its appendix
of the armies; William S. Stryker, "The Battles of Trenton and Princeton"
(1898); Mark Maloy, "Victory or Death: The Battles of Trenton and
Princeton" (2018)."""

from battlegen import *


def build():
    b = Battle("Trenton 1776", "trenton.bmp", 18, 12, seed=1776, scale=25)
    delaware = rect(0, 0, 1, 11) + [(c, r) for r in range(7, 12) for c in range(2, r - 4)]
    b.terrain("pasture", rect(12, 0, 17, 2) + rect(2, 0, 5, 1))
    b.terrain("ploughed", [(13, 3), (14, 4), (15, 5), (12, 9), (13, 8)])
    b.terrain("hill", [(15, 9), (16, 9), (14, 10), (15, 10), (16, 10), (13, 11), (14, 11)])
    b.terrain("pond", delaware)
    # Woods along the creek and north of the town; the orchard east of it.
    b.terrain("lwoods", [(3, 0), (4, 0), (15, 0), (16, 0), (16, 1), (2, 3), (16, 6), (17, 7)])
    b.terrain("hwoods", [(17, 0), (17, 1)])
    b.terrain("orchard", [(13, 5), (13, 6), (14, 6), (12, 6)])
    b.terrain("fields", [(6, 3), (7, 3), (11, 3), (12, 4)])
    b.terrain("brush", [(9, 11), (11, 11), (6, 11)])
    # Roads first, so the Assunpink lies over the Queen Street crossing.
    b.line("road", [(8, -1), (8, 1), (9, 2)])           # Pennington Road
    b.line("road", [(14, -1), (12, 1), (9, 2)])         # Scotch Road
    b.line("road", [(3, -1), (3, 2), (5, 5), (6, 7), (7, 8)])  # River Road
    b.line("road", [(9, 2), (8, 5), (8, 9)])            # King Street
    b.line("road", [(9, 2), (10, 5), (10, 9), (10, 10), (11, 12)])  # Queen Street to Bordentown
    b.line("road", [(10, 5), (13, 4), (18, 3)])         # Princeton Road
    b.line("trail", [(7, 8), (8, 9), (10, 9)])           # Second Street
    b.line("river", [(18, 8), (14, 9), (10, 10), (7, 10), (4, 11), (3, 12)])  # Assunpink Creek
    b.crossing("bridge", (10, 10), 2)
    b.crossing("ford", (14, 9), 0)
    b.terrain("town", rect(7, 4, 9, 8) + [(10, 4), (10, 6), (10, 7), (11, 7), (11, 5), (6, 8), (9, 9),
                                           (11, 8)])
    b.terrain("church", [(9, 5)])
    b.terrain("camp", [(5, 8)])  # the Old Barracks
    b.terrain("farm", [(4, 4)])  # the Hermitage
    b.shores()

    b.text((10, 2), "Head of Town", 1)
    b.text((6, 5), "Trenton", 2)  # on open ground west of the houses
    b.text((12, 10), "Assunpink Creek", 1, water=True)
    b.text((1, 5), "Delaware River", 2, water=True)
    b.text((3, 1), "River Road", 0)
    b.text((7, 0), "Pennington Road", 0)
    b.text((16, 3), "to Princeton", 0)
    b.text((4, 8), "Old Barracks", 0)
    b.text((14, 7), "Orchard", 0)
    b.text((4, 5), "Hermitage", 0)

    b.objective((10, 10), "Assunpink Bridge", 100)

    b.group(1, "Sullivan's Division", 1)
    b.group(1, "Greene's Division", 1)
    b.group(1, "Knox's Artillery", 1)
    b.group(2, "Knyphausen", 2)
    b.group(2, "Rall", 2)
    b.group(2, "Lossberg", 2)

    # Strengths in men after Fischer: some 2,400 Americans crossed with
    # Washington; Rall had about 1,500. Stark's regiment led St. Clair's
    # brigade and Hand's riflemen Fermoy's: each is shown apart from the rest
    # of its brigade, which is drawn without it.
    A = 1
    b.leader(A, 0, "John Sullivan", "cont_gen", (2, 1), 1)
    b.unit(A, 0, "St. Clair's Brigade", "cont", INF, VETERAN, b.men(300), (3, 2))
    b.unit(A, 0, "Glover's Brigade", "cont", INF, VETERAN, b.men(500), (4, 1))
    b.unit(A, 0, "Sargent's Brigade", "cont", INF, MILITIA, b.men(450), (2, 0))
    b.unit(A, 0, "Stark's New Hampshire", "cont_light", INF, VETERAN, b.men(150), (4, 2))
    b.leader(A, 1, "George Washington", "cont_gen", (9, 0), 3, cls=CRACK)
    b.leader(A, 1, "Nathanael Greene", "cont_gen", (11, 0), 2)
    b.unit(A, 1, "Stirling's Brigade", "cont", INF, VETERAN, b.men(600), (7, 1))
    b.unit(A, 1, "Mercer's Brigade", "cont", INF, VETERAN, b.men(400), (10, 1))
    b.unit(A, 1, "Stephen's Brigade", "cont", INF, VETERAN, b.men(400), (8, 1))
    b.unit(A, 1, "Hand's Riflemen", "cont_rifles", SKIRM, VETERAN, b.men(250), (12, 1))
    b.unit(A, 1, "Fermoy's Brigade", "cont", INF, MILITIA, b.men(150), (13, 0))
    b.unit(A, 2, "Forrest's Battery", "cont_guns", GUNS, VETERAN, 10, (9, 1))
    b.unit(A, 2, "Hamilton's Battery", "cont_guns", GUNS, VETERAN, 10, (11, 1))

    B = 2
    b.unit(B, 3, "Knyphausen Regiment", "hes_fus", INF, VETERAN, b.men(429), (8, 7), disordered=1)
    b.unit(B, 3, "Jaegers", "jaeger", SKIRM, CRACK, b.men(50), (4, 4))
    b.unit(B, 3, "16th Light Dragoons", "br_dragoons", HORSE, VETERAN, b.men(20), (10, 10))
    b.leader(B, 4, "Johann Rall", "hes_gen", (9, 6), 0)
    b.unit(B, 4, "Rall Regiment", "hes_gren", INF, CRACK, b.men(512), (9, 5), disordered=1)
    b.unit(B, 4, "Wiederholdt's Picket", "hes_fus", INF, VETERAN, b.men(30), (9, 3))
    b.unit(B, 4, "Rall's Guns", "hes_guns", GUNS, VETERAN, 10, (8, 5))
    b.unit(B, 5, "Lossberg Regiment", "hes_fus", INF, VETERAN, b.men(345), (10, 6), disordered=1)
    b.unit(B, 5, "Knyphausen's Guns", "hes_guns", GUNS, VETERAN, 10, (10, 7))

    b.settings = {
        "sideName": ["Washington's Army", "Rall's Brigade"], "upperMapSide": 1,
        "sideAction": [1, 0], "sideCommand": [2, 0], "sideSupply": [1, 2],
        "sideCanResupply": [0, 1], "initiativeSide": 1, "capturesPercent": [90, 35],
        "aiStyle": [1, 0], "weather": 5, "maxTurns": 20,
    }
    b.history = [
        "Trenton, New Jersey, 26 December 1776.",
        "",
        "After the loss of New York the Continental Army had fled across New Jersey and over the "
        "Delaware, and the enlistments of most of its men ran out with the year. General William Howe "
        "put his army into winter quarters and left three regiments of Hessians under Colonel Johann "
        "Rall in Trenton, the post nearest the rebels.",
        "",
        "On Christmas night George Washington crossed the ice-choked Delaware at McConkey's Ferry with "
        "2,400 men and eighteen guns and marched nine miles through sleet and snow. At the Birmingham "
        "crossroads the army split: John Sullivan took the River Road along the Delaware, Nathanael Greene "
        "with Washington the Pennington Road, to strike the town from the north and the west at the same "
        "time. Two other crossings, to the south, failed in the ice.",
        "",
        "At eight in the morning both columns drove in the Hessian pickets. Henry Knox's guns at the head "
        "of the town swept King and Queen Streets; Rall's men, turned out of their quarters, could not "
        "form in the streets. Rall led a counter-attack from the orchard and fell mortally wounded; "
        "Sullivan's men seized the Assunpink bridge, and the Rall and Lossberg regiments laid down their "
        "arms in the orchard, the Knyphausen regiment by the creek. Some 900 Hessians were taken; the "
        "Americans lost only a handful of men, two of them frozen to death on the march.",
        "",
        "About 2,400 Americans crossed the river with Washington; Rall had some 1,500 Hessians, a few "
        "British dragoons and six guns. All of both forces is on the map.",
        "",
        "You command: the Americans hold the upper map area and attack; the Hessians begin disordered in "
        "their quarters, and the British dragoons watch the Assunpink bridge, the Hessians' road out of "
        "the town. Wet powder leaves the Americans low on ammunition with no resupply. The "
        "Americans must capture {need1} Hessian units, nearly all of them; the Hessians win by breaking "
        "{need2} American units before the town falls.",
    ]
    return b
