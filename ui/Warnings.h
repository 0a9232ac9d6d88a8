#pragma once
// Warnings that several windows give, in the translation context "Warnings"
// (shown through Translated("Warnings", ...)).
#include <QtGlobal>

inline constexpr const char* kNoKind = QT_TRANSLATE_NOOP("Warnings", "封筒種類を選択して下さい！");
inline constexpr const char* kCannotTile =
    QT_TRANSLATE_NOOP("Warnings", "この用紙とプリンタでは分割印刷できません。");
