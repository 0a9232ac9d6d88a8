#pragma once
// The net as ASCII DXF (AutoCAD R12, read by CAD and cutter software alike):
// millimetres, one layer for each of the drawing's, lines and polylines. DXF's y
// axis points up, so the page's bottom-left corner is the drawing's (0, 0).
#include <QByteArray>

#include "model/ExportDrawing.h"

QByteArray DxfDocument(const ExportDrawing& drawing);
