// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZSHORTCUTSEDITOR_H
#define ZSHORTCUTSEDITOR_H

#include "zpanelkit_export.h"

#include <QKeySequence>
#include <QList>
#include <QStringList>
#include <QWidget>

#include <memory>

QT_BEGIN_NAMESPACE
class QAction;
QT_END_NAMESPACE
class ZActionCollection;
class ZShortcutsEditorPrivate;

/**
 * Lets the user change the keyboard shortcuts of the actions of one or more ZActionCollection:
 * a list of the actions grouped by collection (icon, text, primary and alternate keys, default
 * keys), a fuzzy text filter or a search by pressed keys, and below it the primary and alternate
 * keys of the chosen action, recorded with ZKeySequenceWidget, with a reset to its defaults and
 * one for every action.
 *
 * Edits stay in the editor until save(): keys that clash with another action of the editor, or
 * with a standard shortcut of the desktop, are shown with the choice to reassign them (the other
 * one loses them) or to cancel. "Reset to Default" and "Reset All" (allDefault()) check the
 * default keys the same way against the listed actions and against the standard shortcuts
 * given other keys than their built-in ones: on cancel nothing is reset. save() applies the keys to
 * the actions; those of standard actions (factory actions carrying the property "standardShortcut")
 * are saved as the desktop's standard shortcuts with ZStandardShortcut::saveShortcut(), so every
 * running action of that shortcut, in every application, follows, and the application's own
 * ones are written to its configuration by ZActionCollection::writeSettings(). A line under the
 * list says which of the two a change of the chosen action is. undo() forgets every edit since
 * the last save.
 *
 * Actions and collections are observed, not owned; a destroyed action leaves the list however
 * it dies (alone, with its collection, or with its window), and a destroyed collection takes
 * its group with it. Edits of a standard shortcut whose last action left are forgotten. Keys,
 * texts and icons that change elsewhere while the editor is open (another instance, the
 * application, another application's standard shortcut) show at once; edits made here stay.
 *
 * While a filter is on, every group is expanded so that what it finds shows; without a filter
 * the groups are expanded or collapsed as the user left them. Besides the text or key filter,
 * two toggles narrow the list: "Only Changed" (keys other than the defaults) and "Same Keys"
 * (the actions whose keys clash with those of the chosen action).
 *
 * Schemes: the keys of all listed actions can be exported to a file and imported from one
 * (exportScheme(), importScheme()), and kept under a name in the application's configuration
 * (saveSchemeAs(), setCurrentScheme()), storing only the keys that differ from the defaults.
 * A scheme file is a text file in the configuration format:
 *
 * @code
 * [Shortcut Scheme]
 * Version=1
 *
 * [Standard Shortcuts]
 * Copy=Ctrl+C; Ctrl+Ins
 * Undo=
 *
 * [Actions]
 * view_rotate_left=Ctrl+L
 * tools_measure=Ctrl+K, Ctrl+M
 * @endcode
 *
 * "Standard Shortcuts" names the desktop's standard shortcuts (ZStandardShortcut::name()),
 * "Actions" the other actions by their name in their collection; the keys are in Qt's
 * portable text form with "; " between sequences and ", " between the chords of one; an empty
 * value means no keys. The editor's scheme box switches schemes, its menu saves, deletes,
 * imports and exports them.
 *
 * While the primary or alternate keys are being recorded, a line under them says how many
 * other actions (or standard shortcuts of the desktop) already use the keys pressed so far.
 */
class ZPANELKIT_EXPORT ZShortcutsEditor : public QWidget
{
    Q_OBJECT
public:
    /// How the list is filtered.
    enum SearchMode {
        SearchByText, ///< fuzzy matching of the typed text against the actions' texts
        SearchByKeys, ///< the actions with keys beginning with the pressed chords
    };
    Q_ENUM(SearchMode)

    /// An editor without collections; add them with addCollection().
    explicit ZShortcutsEditor(QWidget *parent = nullptr);
    ~ZShortcutsEditor() override;

    /**
     * Lists the actions of @p collection (those with a text; separators are left out) under
     * @p title (empty: the application's display name). A collection is listed once; a null one
     * is ignored. An own action without default keys takes its present keys as defaults.
     */
    void addCollection(ZActionCollection *collection, const QString &title = QString());
    /// The collections listed, in the order they were added (destroyed ones left out).
    QList<ZActionCollection *> collections() const;

    /// Whether some keys differ from those saved, or a scheme switch waits for save().
    bool isModified() const;

    /**
     * Every clash between listed actions of the keys as edited: keys of one action that another
     * listed action holds too (the same keys, or one sequence beginning the other), which Qt
     * could not tell apart. One text for users per clash ("Ctrl+S: Save, Mail"); empty when
     * every key sequence of the list triggers one action only.
     */
    QStringList conflicts() const;

    /// The keys of @p action as edited (not yet saved); empty for an action not listed.
    QList<QKeySequence> shortcuts(const QAction *action) const;

    /// What importScheme() found in a scheme file.
    struct ImportReport
    {
        bool read = false; ///< the file could be read as a shortcut scheme
        int applied = 0; ///< entries whose keys were taken (as edits)
        QStringList unknown; ///< names in the file of no listed action nor standard shortcut
        QStringList unreadable; ///< "name=text" entries whose text is no keys
    };

    /**
     * Writes the keys of every listed action, as edited, to the scheme file @p fileName
     * (replacing it): standard shortcuts by their name, the others by their action's name, in
     * the format described above. False when the file could not be written.
     */
    bool exportScheme(const QString &fileName) const;
    /**
     * Gives the actions named in the scheme file @p fileName its keys, as edits (save() stores
     * them; clashes are shown as usual). Names that no listed action nor standard shortcut
     * bears, and entries whose text is no keys, are left out and reported; actions the file
     * does not name keep their keys.
     */
    ImportReport importScheme(const QString &fileName);

    /// The named schemes kept in the application's configuration, sorted.
    QStringList schemes() const;
    /**
     * The scheme the keys follow: the one chosen with setCurrentScheme() (until save() or
     * undo()), else the one last saved, by this or another instance; empty for the defaults.
     */
    QString currentScheme() const;
    /**
     * Gives every listed action the keys of the named scheme @p name (its defaults where the
     * scheme says nothing), as edits; save() stores them and makes @p name the scheme in use,
     * so that every instance follows. Empty or unknown: every action gets its defaults.
     */
    void setCurrentScheme(const QString &name);
    /**
     * Keeps the keys as edited under @p name (replacing a scheme of that name): only those
     * that differ from the defaults are stored. Empty names are refused (false).
     */
    bool saveSchemeAs(const QString &name);
    /// Forgets the named scheme @p name; false when there is none.
    bool removeScheme(const QString &name);

    /// The filter in use.
    SearchMode searchMode() const;
    /// Switches between the text filter and the search by keys (which then records keys).
    void setSearchMode(SearchMode mode);
    /// Filters by @p text, as if typed into the filter line.
    void setFilterText(const QString &text);
    /// Shows the actions with keys beginning with @p keys (empty: every action).
    void setFilterKeys(const QKeySequence &keys);

    /// Whether only the actions whose keys (as edited) differ from their defaults are listed.
    bool showsOnlyChanged() const;
    /// Lists only the actions whose keys differ from their defaults, on top of the other filters.
    void setShowOnlyChanged(bool on);

    /// The action whose keys the list is filtered by (see setSameKeysAs()), or null.
    QAction *sameKeysAs() const;
    /**
     * Lists only @p action and the actions whose keys (as edited) clash with one of its keys,
     * on top of the other filters; the list follows edits of those keys. Null, an action not
     * listed, or the action leaving the list, switches the filter off.
     */
    void setSameKeysAs(QAction *action);

public Q_SLOTS:
    /// Applies and stores every edit (see the class description); does nothing when unmodified.
    void save();
    /// Forgets every edit since the last save: the list shows the actions' keys again.
    void undo();
    /**
     * Gives every listed action its default keys (saved by save()). Defaults that another
     * holder of the keys (another listed action, or a standard shortcut without action in the
     * list that was given other keys than its built-in ones) clashes with are shown with the
     * choice to reassign them, as recording does: the action earlier in the list keeps the
     * keys; on cancel nothing is reset.
     */
    void allDefault();

Q_SIGNALS:
    /// After every edit, reset, save and undo.
    void keyChange();
    /// The named schemes, or the one in use, changed (here or in another instance).
    void schemesChanged();

private:
    Q_DISABLE_COPY_MOVE(ZShortcutsEditor)
    const std::unique_ptr<ZShortcutsEditorPrivate> d;
};

#endif
