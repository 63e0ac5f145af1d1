// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zconfigviewstatesaver.h"

#include <zconfiggroup.h>

namespace {
// Moves an item view's state between the base serializer and a configuration group. Saving writes
// what the base reports; restoring reads the same keys, hands the values to the base and then
// starts its restore. Both directions share these names, so renaming one orphans state already
// saved.
const QString selectionKey = QStringLiteral("Selection");
const QString currentKey = QStringLiteral("Current");
const QString expansionKey = QStringLiteral("Expansion");
const QString verticalScrollKey = QStringLiteral("VerticalScroll");
const QString horizontalScrollKey = QStringLiteral("HorizontalScroll");
} // namespace

ZConfigViewStateSaver::ZConfigViewStateSaver(QObject *parent)
    : ZViewStateSerializer(parent)
{
}

ZConfigViewStateSaver::~ZConfigViewStateSaver() = default;

void ZConfigViewStateSaver::saveState(ZConfigGroup &configGroup)
{
    if (selectionModel()) {
        configGroup.writeEntry(selectionKey, selectionKeys(), ZConfig::Normal);
        configGroup.writeEntry(currentKey, currentIndexKey(), ZConfig::Normal);
    }
    if (view()) {
        configGroup.writeEntry(expansionKey, expansionKeys(), ZConfig::Normal);
        // The pair holds vertical first, then horizontal, the same order restoreScrollState() is
        // given below.
        const QPair<int, int> scroll = scrollState();
        configGroup.writeEntry(verticalScrollKey, scroll.first, ZConfig::Normal);
        configGroup.writeEntry(horizontalScrollKey, scroll.second, ZConfig::Normal);
    }
}

void ZConfigViewStateSaver::restoreState(const ZConfigGroup &configGroup)
{
    restoreSelection(configGroup.readEntry(selectionKey, QStringList()));
    restoreCurrentItem(configGroup.readEntry(currentKey, QString()));
    restoreExpanded(configGroup.readEntry(expansionKey, QStringList()));
    // A missing key reads as -1, which stays distinct from a saved position of 0.
    const int vertical = configGroup.readEntry(verticalScrollKey, -1);
    const int horizontal = configGroup.readEntry(horizontalScrollKey, -1);
    restoreScrollState(vertical, horizontal);
    // Comes last, once all values are handed over. The qualifier is needed because the overload
    // here hides the base's parameterless one.
    ZViewStateSerializer::restoreState();
}
