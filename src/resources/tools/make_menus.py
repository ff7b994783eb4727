#!/usr/bin/env python3
"""Writes menus.json: the menu bar, the context menus, the toolbars and their
tips, and the cursor hot spots. Run from any folder; it writes beside the
resources' README. Every command id given here is named once in
src/app/command_ids.h; a test fails on an id without a name there."""
import json
import os

def item(i, text, **kw):
    d = {"id": i, "text": text}
    d.update(kw)
    return d

SEP = {"separator": True}

recent_ids = [40010, 40011, 40012, 40013, 40131, 40183, 40185, 40186, 40187]

main_bar = [
    {"text": "&File", "items": [
        item(40041, "New"), item(40039, "Open"), item(40040, "Save"), item(40045, "Save As"),
        SEP,
        item(40030, "Project Properties"),
        SEP,
        item(40042, "Print Current Graph"), item(40044, "Copy Graph"),
        SEP,
        {"text": "Recent Files", "items": [
            item(cid, "&%d -" % (n + 1), enabled=False) for n, cid in enumerate(recent_ids)]},
        item(40199, "Example Folder"),
        SEP,
        item(40001, "Exit"),
    ]},
    {"text": "&Soils", "items": [
        item(40087, "Define Soil Materials with P-Y Curves"),
        item(40007, "Define Soil Layers"),
        SEP,
        item(40170, "CPT Manager"),
        SEP,
        item(40046, "Inspect P-Y Curves"),
        item(40038, "Soil Layer Input Summary"),
    ]},
    {"text": "&Structures", "items": [
        item(40049, "Define Pile Section"),
        item(40018, "Define Pile Bending Stiffness"),
        item(40029, "Define Ground Surface Slope and Pile Batter"),
        item(40073, "Define Struts and Rotational Springs"),
        SEP,
        item(40200, "Bending Moment and Curvature Tool"),
        item(40037, "Pile Input Summary"),
    ]},
    {"text": "&Loads", "items": [
        item(40008, "Define Pile Head Loads"),
        item(40069, "Define Surcharge Loads"),
        item(40058, "Define Point Loads"),
        item(40062, "Define Line Loads"),
        item(40064, "Define Displacement Loads"),
        SEP,
        item(40157, "Define Design Approach"),
        SEP,
        item(40003, "Pile Head Load Summary"),
    ]},
    {"text": "&Analyze", "items": [
        item(40147, "Analysis Setting"),
        item(40026, "Run Analysis"),
        SEP,
        item(40146, "Run SRA Analaysis"),
        item(40149, "Run Pushover Analysis"),
        item(40152, "Run Length Variation Analysis"),
        SEP,
        item(40078, "Lock/Unlock"),
    ]},
    {"text": "&Options", "items": [
        item(40005, "Analysis Options"),
        {"text": "Unit", "items": [
            item(40043, "SI Units (kPa, m, mm and kN)", checked=True),
            item(40047, "English Units (lbf, ft, psf and kip)"),
        ]},
        SEP,
        item(40048, "Pile Settlement Option"),
        item(40050, "Group Effect Option"),
        SEP,
        item(40145, "SRA Analysis Option"),
        item(40148, "Pushover Analysis Option"),
        item(40151, "Length Variation Analysis Option"),
        item(40175, "Stiffness Matrix (Pile-Head) Analysis Option"),
    ]},
    {"text": "&Help", "items": [
        item(40009, "Quelmar Manual"),
        item(40100, "P-Y Curve Models"),
        item(40067, "Online Resources"),
        SEP,
        item(40063, "About Quelmar"),
    ]},
]

plot_selection = [
    (40188, "Deflection, Ux"), (40189, "Rotation, Rot"), (40190, "Bending Moment, BM"),
    (40191, "Shear Force, SF"), (40192, "Soil Spring Reaction, SR"),
    (40193, "Ultimate Lateral Resistance, Pu"), (40194, "Soil Spring Stiffness, Ks"),
    (40195, "Bending Stiffness, EI"), (40196, "Total Vertical Stress, Sigma-v"),
    (40197, "Effective Vertical Stress, Sigma-v'"), (40198, "Groundwater Pressure, Sigma-w"),
]

context = {
    "30003": [
        item(40078, "Lock/Unlock"), SEP,
        item(40074, "View Setting"), SEP,
        item(40005, "Edit Option"), item(40049, "Edit Pile Section"), item(40087, "Edit Materials"),
        item(40097, "Edit Soil Layers"), item(40018, "Edit Pile Bending Stiffness"), SEP,
        item(40098, "Edit Pile Head Loads"), item(40069, "Edit Surcharge Loads"), SEP,
        item(40058, "Edit Point Loads"), item(40062, "Edit Line Loads"),
        item(40064, "Edit Displacement Loads"), item(40073, "Edit Struts"), SEP,
        item(40077, "Copy Graph"), item(40094, "Print Current Graph"),
    ],
    "30006": [item(40085, "Copy"), item(40086, "Table")],
    "30007": [item(40091, "Copy")],
    "30008": [item(40092, "Copy"), item(40174, "Print Current Plot"),
              item(40066, "Print Current Results Table"), SEP,
              {"text": "Plot Selection", "items": [item(i, t) for i, t in plot_selection]}],
    "30009": [item(40016, "Copy")],
    "30010": [item(40051, "Copy"), item(40052, "Show Table")],
    "30011": [item(40053, "Copy"), item(40072, "Table for Selected Nodes"),
              item(40169, "Table for All Nodes"), item(40065, "Add Custom Data")],
    "30012": [item(40055, "CPT Data Table"), item(40056, "Copy Graph"), item(40158, "Print Graph")],
    "30014": [item(40096, "View/Edit Node Depth")],
    "30015": [item(40054, "Copy")],
    "30016": [item(40139, "Copy")],
    "30017": [item(40153, "Copy")],
    "30018": [item(40172, "Copy")],
    "30019": [item(40097, "View/Edit Soil Layer")],
    "30020": [item(40098, "View/Edit Pile Head Loads")],
}

# Toolbar buttons: (command, icon, tip); None is a separator.
toolbar_30101 = [
    (40118, 2001, "New File"), (40115, 2033, "Open File"), None,
    (40117, 2003, "Save"), (40116, 2004, "Save As"), (40119, 2005, "Report Print"), None,
    (40106, 2006, "Project Properties"), (40113, 2007, "Analysis Options"), None,
    (40138, 2008, "Define Pile Section"), (40109, 2009, "Ground Surface Slope and Pile Batter"),
    (40123, 2010, "Define Pile Bending Stiffness"),
    (40124, 2011, "Define Soil Materials with P-Y Curves"), (40111, 2012, "Define Soil Layers"), None,
    (40137, 2013, "CPT Manager"), (40121, 2016, "Define Pile Group Effect"),
    (40181, 2017, "Design Approach"), None,
    (40127, 2018, "Lock/Unlock"), (40108, 2019, "Run"), None,
    (40105, 2020, "Help"),
]
toolbar_30102 = [
    (40112, 2021, "Define Pile Head Load"), (40126, 2022, "Define Point Load"),
    (40129, 2023, "Define Displacement Load"), (40125, 2025, "Define Line Load"),
    (40128, 2027, "Define Strut and Rotational Spring"), (40130, 2028, "Define Surcharge"), None,
    (40184, 2029, "Reset 2D View"), (40102, 2030, "Display Settings"), (40107, 2031, "Copy Graph"), None,
    (40103, 2032, "View Analysis Results"),
]

def toolbar(entries):
    out = []
    for e in entries:
        out.append(SEP if e is None else {"id": e[0], "icon": e[1]})
    return out

strings = {}
for e in toolbar_30101 + toolbar_30102:
    if e is not None:
        strings[str(e[0])] = e[2]

menus = {"30001": main_bar}
menus.update(context)
doc = {
    "menus": menus,
    "toolbars": {"30101": toolbar(toolbar_30101), "30102": toolbar(toolbar_30102)},
    "strings": strings,
    "cursors": {"2053": {"hotX": 7, "hotY": 7}, "2055": {"hotX": 7, "hotY": 7}},
}

here = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(here, "..", "menus.json"), "w") as f:
    json.dump(doc, f, indent=1)
    f.write("\n")
