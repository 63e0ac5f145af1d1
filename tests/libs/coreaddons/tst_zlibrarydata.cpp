// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// The libraries' data folder is found beside the library file wherever it lies: copies of the
// built library are loaded from scratch prefixes, with and without a data folder beside them.
// The test does not link the library itself, so each copy is a library of its own.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <dlfcn.h>

namespace {

using StringFunction = QString (*)();
using LocateAllFunction = QStringList (*)(const QString &, QStandardPaths::LocateOptions);

// A copy of the built library in <prefix>/<libdir>, loaded on its own.
class LibraryCopy
{
public:
    // The target folder is made first because QFile::copy() creates no directories and refuses to
    // replace an existing file. If the copy or dlopen() fails, m_handle stays null, which
    // isLoaded() reports. RTLD_LOCAL keeps the symbols of this copy out of the global scope, so
    // they are reachable through its handle.
    explicit LibraryCopy(const QString &prefix)
    {
        const QString libDir = prefix + QLatin1String("/" ZPK_INSTALL_LIBDIR);
        QDir().mkpath(libDir);
        m_path = libDir + QLatin1Char('/') + QFileInfo(QStringLiteral(CORE_ADDONS_LIB)).fileName();
        if (QFile::copy(QStringLiteral(CORE_ADDONS_LIB), m_path)) {
            m_handle = dlopen(QFile::encodeName(m_path).constData(), RTLD_NOW | RTLD_LOCAL);
        }
    }
    ~LibraryCopy()
    {
        if (m_handle) {
            dlclose(m_handle);
        }
    }
    bool isLoaded() const { return m_handle != nullptr; }
    // Call this only after isLoaded() has held, since glibc reads a null handle as its default
    // search scope. A missing symbol comes back as a readable text, so the comparison that follows
    // fails and names the symbol.
    QString call(const char *symbol) const
    {
        const auto function = reinterpret_cast<StringFunction>(dlsym(m_handle, symbol));
        return function ? function() : QStringLiteral("<no %1>").arg(QLatin1String(symbol));
    }
    QStringList locateAll(const QString &path, QStandardPaths::LocateOptions options) const
    {
        // The mangled name spells out the parameter types, so a changed signature is not found
        // here. The one-element fallback then fails both the size check for 2 and the isEmpty()
        // checks.
        const auto function = reinterpret_cast<LocateAllFunction>(dlsym(m_handle,
            "_ZN12ZLibraryData9locateAllERK7QString6QFlagsIN14QStandardPaths12LocateOptionEE"));
        return function ? function(path, options) : QStringList {QStringLiteral("<none>")};
    }

private:
    QString m_path;
    void *m_handle = nullptr;
};

// Mangled names of static functions without parameters. The return type is not part of such a
// name, so StringFunction has to be kept in step by hand.
const char dataDirSymbol[] = "_ZN12ZLibraryData7dataDirEv";
const char localeDirSymbol[] = "_ZN12ZLibraryData9localeDirEv";

// Resolves symbolic links, so that a temporary folder reached through a link still compares equal.
// A path that does not exist gives an empty string.
QString canonical(const QString &path)
{
    return QFileInfo(path).canonicalFilePath();
}

} // namespace

class TestZLibraryData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void besideTheLibrary();
    void withoutDataBesideTheLibrary();
    void locateAllAddsTheLibraryDataLast();
};

void TestZLibraryData::besideTheLibrary()
{
    // Declared before the library, so the copy is unloaded before its folder is removed.
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString prefix = root.filePath(QStringLiteral("some/where"));
    QVERIFY(QDir().mkpath(prefix + QLatin1String("/" ZPK_INSTALL_LOCALEDIR)));
    const LibraryCopy library(prefix);
    QVERIFY2(library.isLoaded(), dlerror());
    QCOMPARE(
        library.call(dataDirSymbol), canonical(prefix + QLatin1String("/" ZPK_INSTALL_DATADIR)));
    QCOMPARE(library.call(localeDirSymbol),
        canonical(prefix + QLatin1String("/" ZPK_INSTALL_LOCALEDIR)));
}

void TestZLibraryData::withoutDataBesideTheLibrary()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    // Apart from the folder for the library itself, nothing is created under this prefix.
    const LibraryCopy library(root.filePath(QStringLiteral("bare")));
    QVERIFY2(library.isLoaded(), dlerror());
    // The prefix configured at build time.
    QCOMPARE(library.call(dataDirSymbol), QStringLiteral(ZPK_CONFIGURED_DATADIR));
    QCOMPARE(library.call(localeDirSymbol), QStringLiteral(ZPK_CONFIGURED_LOCALEDIR));
}

void TestZLibraryData::locateAllAddsTheLibraryDataLast()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString prefix = root.filePath(QStringLiteral("prefix"));
    const QString own = prefix + QLatin1String("/" ZPK_INSTALL_DATADIR);
    const QString home = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Both folders get the same relative file, so the two hits differ in their folder alone and
    // their order can be checked. The files stay empty, as their existence is enough.
    for (const QString &dir : {own, home}) {
        QVERIFY(QDir().mkpath(dir + QLatin1String("/color-schemes")));
        QFile file(dir + QLatin1String("/color-schemes/Plain.colors"));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // The count of 1 expected below needs an environment whose standard data folders hold no
    // locale/de of their own.
    QVERIFY(QDir().mkpath(own + QLatin1String("/locale/de")));
    const LibraryCopy library(prefix);
    QVERIFY2(library.isLoaded(), dlerror());

    const QStringList files = library.locateAll(
        QStringLiteral("color-schemes/Plain.colors"), QStandardPaths::LocateFile);
    QCOMPARE(files.size(), 2);
    QCOMPARE(
        canonical(files.at(0)), canonical(home + QLatin1String("/color-schemes/Plain.colors")));
    QCOMPARE(canonical(files.at(1)), canonical(own + QLatin1String("/color-schemes/Plain.colors")));
    // Only folders when folders are asked for, and only files otherwise.
    QCOMPARE(
        library.locateAll(QStringLiteral("locale/de"), QStandardPaths::LocateDirectory).size(), 1);
    QVERIFY(library.locateAll(QStringLiteral("locale/de"), QStandardPaths::LocateFile).isEmpty());
    // Paths that would leave the data folders find nothing.
    QVERIFY(
        library.locateAll(QStringLiteral("../share/color-schemes"), QStandardPaths::LocateDirectory)
            .isEmpty());
    // An absolute path is refused even though this folder exists and lies inside the library's
    // data.
    QVERIFY(
        library.locateAll(own + QLatin1String("/color-schemes"), QStandardPaths::LocateDirectory)
            .isEmpty());
    // Joined to a data folder, an empty path would name that folder itself.
    QVERIFY(library.locateAll(QString(), QStandardPaths::LocateDirectory).isEmpty());
}

QTEST_GUILESS_MAIN(TestZLibraryData)
#include "tst_zlibrarydata.moc"
