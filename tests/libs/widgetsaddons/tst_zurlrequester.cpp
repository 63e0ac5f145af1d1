// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// ZUrlRequester: bound by name, typed (with "~") or chosen in the file dialog of each mode.

#include "settingwidgetfixture.h"

#include <zurlrequester.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>

using namespace SettingWidgetFixture;

namespace {

// Drives a path and URL entry field, mostly through a settings page that saves a value, binds the
// field to it and shows it. Edits go from the line edit to the manager and reach the store with
// updateSettings(); updateWidgets() brings values back the other way. Dialog tests open Qt's own
// file dialog, find it through the requester and operate it like a user. The German test has to
// stay last, because the language it sets remains in use.
const QString defaultPath = QStringLiteral("/srv/exports/default.csv");
// Must differ from defaultPath, since defaults() expects the page to start in a non-default state.
const QString storedPath = QStringLiteral("/srv/exports/nowhere/report.csv"); // need not exist

// A folder with "a.txt", "b.png" and the sub-folder "sub".
struct Files
{
    Files()
    {
        // Opening for writing is what creates the empty files; both are closed when the
        // constructor ends. If one step fails the rest are skipped and ok stays false, so tests
        // check ok before using the folder.
        QFile a(dir.filePath(QStringLiteral("a.txt")));
        QFile b(dir.filePath(QStringLiteral("b.png")));
        ok = dir.isValid() && a.open(QIODevice::WriteOnly) && b.open(QIODevice::WriteOnly)
            && QDir(dir.path()).mkdir(QStringLiteral("sub"));
    }
    QString path(const QString &name) const { return dir.filePath(name); }
    // Removes the folder with its contents when destroyed, so paths from path() are good only
    // while the Files object lives.
    QTemporaryDir dir;
    bool ok = false;
};

} // namespace

class TestZUrlRequester : public QObject
{
    Q_OBJECT

private:
    // The order in the constructor matters: the entry has to exist before it gets a value, and the
    // value is saved before the widget is bound, so that the page starts without pending changes.
    struct Page : BoundPage
    {
        Page()
        {
            skeleton->addItemString(QStringLiteral("ExportFile"), defaultPath);
            skeleton->setValue(QStringLiteral("ExportFile"), storedPath);
            skeleton->save();
            requester = bind(new ZUrlRequester, QStringLiteral("ExportFile"));
            page.show();
        }
        QString stored() const
        {
            return storedValue(QStringLiteral("ExportFile"), defaultPath).toString();
        }
        ZUrlRequester *requester = nullptr;
    };

private Q_SLOTS:
    // The tests read and operate the dialog as a QFileDialog widget, which a dialog of the
    // platform would not allow.
    void initTestCase() { QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs); }
    // Retries while events are processed, because dialogs may be deleted a little after they
    // close.
    void cleanup() { QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty()); }

    void roundTrip()
    {
        Page p;
        QCOMPARE(p.requester->text(), storedPath);
        QCOMPARE(p.requester->lineEdit()->text(), storedPath);
        QVERIFY(!p.manager->hasChanged());
        p.requester->setText(QStringLiteral("/elsewhere/x.csv"));
        QVERIFY(p.manager->hasChanged());
        p.manager->updateSettings();
        QCOMPARE(p.stored(), QStringLiteral("/elsewhere/x.csv"));
        // The entry changes behind the widget's back; the widget shows it only once
        // updateWidgets() is called.
        p.skeleton->setValue(QStringLiteral("ExportFile"), storedPath);
        p.manager->updateWidgets();
        QCOMPARE(p.requester->text(), storedPath);
    }

    void textAndUrl_data()
    {
        // typed is the raw input, text the value after expanding "~", and url what that value
        // means as an address. With a home of /home/u, "~/notes/today.txt" gives the text
        // /home/u/notes/today.txt and the matching file URL.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QUrl>("url");
        const QString home = QDir::homePath();
        QTest::newRow("absolute path")
            << QStringLiteral("/tmp/a b.txt") << QStringLiteral("/tmp/a b.txt")
            << QUrl::fromLocalFile(QStringLiteral("/tmp/a b.txt"));
        QTest::newRow("home") << QStringLiteral("~") << home << QUrl::fromLocalFile(home);
        QTest::newRow("in home") << QStringLiteral("~/notes/today.txt")
                                 << home + QLatin1String("/notes/today.txt")
                                 << QUrl::fromLocalFile(home + QLatin1String("/notes/today.txt"));
        // Only a tilde at the start stands for the home folder; one further inside is an ordinary
        // name.
        QTest::newRow("tilde inside") << QStringLiteral("/tmp/~/x") << QStringLiteral("/tmp/~/x")
                                      << QUrl::fromLocalFile(QStringLiteral("/tmp/~/x"));
        QTest::newRow("url") << QStringLiteral("https://example.org/a?b=1")
                             << QStringLiteral("https://example.org/a?b=1")
                             << QUrl(QStringLiteral("https://example.org/a?b=1"));
        // The text stays relative, while the URL is resolved against the current folder.
        QTest::newRow("relative") << QStringLiteral("docs/x.txt") << QStringLiteral("docs/x.txt")
                                  << QUrl::fromLocalFile(
                                         QDir::current().filePath(QStringLiteral("docs/x.txt")));
        QTest::newRow("empty") << QString() << QString() << QUrl();
    }

    void textAndUrl()
    {
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(QUrl, url);
        Page p;
        QVERIFY(p.showActive());
        // Emptied before the spy exists, so that removing the stored path is not counted as a
        // change.
        p.requester->lineEdit()->clear();
        QSignalSpy changed(p.requester, &ZUrlRequester::textChanged);
        QTest::keyClicks(p.requester->lineEdit(), typed);
        QCOMPARE(p.requester->lineEdit()->text(), typed); // what was typed stays
        QCOMPARE(p.requester->text(), text);
        QCOMPARE(p.requester->url(), url);
        // One signal for each key: "/tmp/a b.txt" has 12 characters and so gives 12 signals.
        QCOMPARE(changed.count(), typed.size());
        // The empty row types nothing and sends no signal, and constLast() must not be called on
        // an empty list.
        if (!changed.isEmpty()) {
            QCOMPARE(changed.constLast().at(0).toString(), text);
        }
        p.manager->updateSettings();
        // The expanded text is saved, not the "~" that remains visible in the field.
        QCOMPARE(p.stored(), text);
    }

    void setUrl()
    {
        // A local URL is shown as a plain path with its space unescaped, whereas a remote one
        // keeps its scheme and host.
        ZUrlRequester requester(QUrl::fromLocalFile(QStringLiteral("/tmp/x y.txt")));
        QCOMPARE(requester.text(), QStringLiteral("/tmp/x y.txt"));
        requester.setUrl(QUrl(QStringLiteral("sftp://host/srv/f")));
        QCOMPARE(requester.text(), QStringLiteral("sftp://host/srv/f"));
        QCOMPARE(requester.url(), QUrl(QStringLiteral("sftp://host/srv/f")));
        requester.clear();
        QVERIFY(requester.text().isEmpty());
        QVERIFY(requester.url().isEmpty());
    }

    void dialogModes_data()
    {
        QTest::addColumn<ZUrlRequester::Mode>("mode");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<int>("fileMode");
        QTest::addColumn<int>("acceptMode");
        QTest::addColumn<QString>("title");
        QTest::newRow("existing file")
            << ZUrlRequester::ExistingFile << QStringLiteral("a.txt")
            << int(QFileDialog::ExistingFile) << int(QFileDialog::AcceptOpen)
            << QStringLiteral("Select File");
        QTest::newRow("folder") << ZUrlRequester::Directory << QStringLiteral("sub")
                                << int(QFileDialog::Directory) << int(QFileDialog::AcceptOpen)
                                << QStringLiteral("Select Folder");
        // Files does not create new.txt: a name to save under need not exist yet.
        QTest::newRow("file to save")
            << ZUrlRequester::SaveFile << QStringLiteral("new.txt") << int(QFileDialog::AnyFile)
            << int(QFileDialog::AcceptSave) << QStringLiteral("Save As");
    }

    void dialogModes()
    {
        QFETCH(ZUrlRequester::Mode, mode);
        QFETCH(QString, chosen);
        QFETCH(int, fileMode);
        QFETCH(int, acceptMode);
        QFETCH(QString, title);
        const Files files;
        QVERIFY(files.ok);
        Page p;
        p.requester->setMode(mode);
        p.requester->setNameFilters({QStringLiteral("Text (*.txt)"), QStringLiteral("All (*)")});
        // Neither "missing" nor "deeper" exists, so the dialog has to climb two levels and open in
        // the temporary folder.
        p.requester->setText(files.path(QStringLiteral("missing/deeper/x.txt")));
        QSignalSpy selected(p.requester, &ZUrlRequester::urlSelected);
        // Setting the text above may already count as an edit, so later checks compare with this
        // number instead of zero.
        const int edits = p.modified->count();

        QTest::mouseClick(p.requester->button(), Qt::LeftButton);
        auto *dialog = waitForDialog<QFileDialog>(p.requester);
        QVERIFY(dialog);
        QCOMPARE(int(dialog->fileMode()), fileMode);
        QCOMPARE(int(dialog->acceptMode()), acceptMode);
        QCOMPARE(dialog->windowTitle(), title);
        // It starts at the nearest folder that exists.
        QCOMPARE(QDir(dialog->directory()).canonicalPath(), QDir(files.dir.path()).canonicalPath());
        // Name filters are not passed on when choosing a folder, which leaves the dialog with its
        // single default filter.
        QCOMPARE(dialog->nameFilters().size(), mode == ZUrlRequester::Directory ? 1 : 2);
        dialog->selectFile(files.path(chosen));
        // accept() is protected in QFileDialog but public in QDialog; being virtual, it still runs
        // the file dialog's version through the cast.
        static_cast<QDialog *>(dialog)->accept(); // QFileDialog::accept() as the OK button

        // Both sides are normalized, so a trailing or doubled slash makes no difference.
        QCOMPARE(QDir::cleanPath(p.requester->text()), QDir::cleanPath(files.path(chosen)));
        QCOMPARE(selected.count(), 1);
        QCOMPARE(selected.at(0).at(0).toUrl().toLocalFile(), p.requester->text());
        QVERIFY(p.modified->count() > edits);
        QVERIFY(p.manager->hasChanged());
    }

    void cancelledDialog()
    {
        const Files files;
        QVERIFY(files.ok);
        Page p;
        p.requester->setText(files.path(QStringLiteral("a.txt")));
        QSignalSpy changed(p.requester, &ZUrlRequester::textChanged);
        // Returns while the dialog is still open, which lets the test go on and find it.
        p.requester->openFileDialog();
        auto *dialog = waitForDialog<QFileDialog>(p.requester);
        QVERIFY(dialog);
        QCOMPARE(dialog->selectedFiles().value(0), files.path(QStringLiteral("a.txt")));
        // Another file is selected before cancelling, so a selection wrongly taken over would show
        // up in the text.
        dialog->selectFile(files.path(QStringLiteral("b.png")));
        dialog->reject();
        QCOMPARE(p.requester->text(), files.path(QStringLiteral("a.txt")));
        QCOMPARE(changed.count(), 0);
    }

    void defaults()
    {
        Page p;
        // The indicators have to be switched on before the property on the line edit can be
        // tested.
        p.manager->setDefaultsIndicatorsVisible(true);
        QVERIFY(!p.manager->isDefault());
        QVERIFY(p.requester->lineEdit()->property(indicator).toBool());
        p.manager->updateWidgetsDefault();
        QCOMPARE(p.requester->text(), defaultPath);
        QVERIFY(p.manager->isDefault());
        QVERIFY(!p.requester->lineEdit()->property(indicator).toBool());
    }

    void keyboard()
    {
        Page p;
        // QApplication::focusWidget() reports a widget only while its window is active.
        QVERIFY(p.showActive());
        // Focus given to the requester goes on to its line edit, and Tab then leads to the button.
        p.requester->setFocus();
        QCOMPARE(QApplication::focusWidget(), p.requester->lineEdit());
        QTest::keyClick(p.requester->lineEdit(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), p.requester->button());
        QTest::keyClick(p.requester->button(), Qt::Key_Space);
        auto *dialog = waitForDialog<QFileDialog>(p.requester);
        QVERIFY(dialog);
        QTest::keyClick(dialog, Qt::Key_Escape);
        // The closed dialog may be deleted later, so its disappearance is waited for.
        QTRY_VERIFY(!p.requester->findChild<QFileDialog *>());
        QCOMPARE(p.requester->text(), storedPath);
        QCOMPARE(p.requester->button()->accessibleName(), QStringLiteral("Browse…"));
    }

    void germanTexts() // last: gettext keeps the language once it translated
    {
        // Created before the requester, whose tool tip is read straight after construction.
        const German german;
        ZUrlRequester requester;
        QCOMPARE(requester.button()->toolTip(), QStringLiteral("Durchsuchen …"));
        requester.show();
        const struct
        {
            ZUrlRequester::Mode mode;
            const char *title;
        } modes[] = {{ZUrlRequester::ExistingFile, "Datei auswählen"},
            {ZUrlRequester::Directory, "Ordner auswählen"},
            {ZUrlRequester::SaveFile, "Speichern unter"}};
        for (const auto &m : modes) {
            requester.setMode(m.mode);
            requester.openFileDialog();
            auto *dialog = waitForDialog<QFileDialog>(&requester);
            QVERIFY(dialog);
            // The expected titles are UTF-8 bytes in plain char strings, so umlauts need
            // fromUtf8() to compare equal.
            QCOMPARE(dialog->windowTitle(), QString::fromUtf8(m.title));
            dialog->reject();
        }
    }
};

QTEST_MAIN(TestZUrlRequester)
#include "tst_zurlrequester.moc"
