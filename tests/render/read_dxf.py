#!/usr/bin/python3
"""Reads DXF files with ezdxf and prints, for each, one line of JSON: the
version, the units, the page limits, the layers and every entity's layer,
type, points and closedness, and the number of errors ezdxf's audit finds."""
import json
import sys

import ezdxf

for name in sys.argv[1:]:
    doc = ezdxf.readfile(name)
    entities = []
    for entity in doc.modelspace():
        kind = entity.dxftype()
        if kind == "LINE":
            points, closed = [entity.dxf.start, entity.dxf.end], False
        elif kind == "POLYLINE":
            points, closed = list(entity.points()), entity.is_closed
        else:
            points, closed = [], False
        entities.append({"layer": entity.dxf.layer, "type": kind, "closed": closed,
                         "points": [[p[0], p[1]] for p in points]})
    print(json.dumps({
        "file": name,
        "version": doc.dxfversion,
        "units": doc.units,
        "limmax": list(doc.header.get("$LIMMAX", (0, 0)))[:2],
        "layers": {layer.dxf.name: layer.color for layer in doc.layers},
        "errors": len(doc.audit().errors),
        "entities": entities,
    }, ensure_ascii=False))
