// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZCONFIGVIEWSTATESAVER_H
#define ZCONFIGVIEWSTATESAVER_H

#include "zpanelkit_export.h"

#include <zviewstateserializer.h>

class ZConfigGroup;

/**
 * Keeps the state of an item view (selection, current item, expanded items, scroll positions)
 * in a configuration group, under the keys "Selection", "Current", "Expansion",
 * "VerticalScroll" and "HorizontalScroll".
 *
 * Abstract like its base: a subclass turns model indexes into key strings and back.
 *
 * @code
 * // saving, e.g. when the window closes
 * MySaver saver;
 * saver.setView(treeView);
 * ZConfigGroup group(ZSharedConfig::openStateConfig(), QStringLiteral("FolderView"));
 * saver.saveState(group);
 *
 * // restoring, e.g. after the model was set; keys of rows still to come wait for them
 * auto *restorer = new MySaver(treeView);
 * restorer->setView(treeView);
 * restorer->restoreState(group);
 * @endcode
 *
 * The group is only used during the call; nothing is synced to disk here.
 */
class ZPANELKIT_EXPORT ZConfigViewStateSaver : public ZViewStateSerializer
{
    Q_OBJECT

public:
    /// A saver without a view yet, owned by @p parent.
    explicit ZConfigViewStateSaver(QObject *parent = nullptr);
    ~ZConfigViewStateSaver() override;

    /**
     * Writes "Selection" and "Current" when there is a selection model, "Expansion",
     * "VerticalScroll" and "HorizontalScroll" when there is a view. Keys not written keep
     * what the group held.
     */
    void saveState(ZConfigGroup &configGroup);

    /// Hands the state stored in @p configGroup to the serializer and restores it.
    void restoreState(const ZConfigGroup &configGroup);

private:
    Q_DISABLE_COPY_MOVE(ZConfigViewStateSaver)
};

#endif
