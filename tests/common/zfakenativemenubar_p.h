// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZFAKENATIVEMENUBAR_P_H
#define ZFAKENATIVEMENUBAR_P_H

// Native (global) menu bars for tests. The offscreen platform has none, so a QMenuBar there is
// always drawn in its window; with FakeNativeMenuBarTheme as the platform theme every QMenuBar
// gets a silent platform menu bar, as on a desktop with a global menu. Header only: include it
// in one test source. Needs Qt6::GuiPrivate.

#include <qpa/qplatformmenu.h>
#include <qpa/qplatformtheme.h>

namespace ZTest {

// A platform menu bar that accepts everything and shows nothing.
class FakeNativeMenuBar : public QPlatformMenuBar
{
public:
    void insertMenu(QPlatformMenu *, QPlatformMenu *) override { }
    void removeMenu(QPlatformMenu *) override { }
    void syncMenu(QPlatformMenu *) override { }
    void handleReparent(QWindow *) override { }
    QPlatformMenu *menuForTag(quintptr) const override { return nullptr; }
};

// A platform theme that gives every menu bar a FakeNativeMenuBar. Hints, palettes and fonts come
// from @p fallback when one is given (the theme it stands in for), otherwise from
// QPlatformTheme's defaults.
class FakeNativeMenuBarTheme : public QPlatformTheme
{
public:
    explicit FakeNativeMenuBarTheme(QPlatformTheme *fallback = nullptr)
        : m_fallback(fallback)
    {
    }
    QPlatformMenuBar *createPlatformMenuBar() const override { return new FakeNativeMenuBar; }
    QVariant themeHint(ThemeHint hint) const override
    {
        return m_fallback ? m_fallback->themeHint(hint) : QPlatformTheme::themeHint(hint);
    }
    const QPalette *palette(Palette type) const override
    {
        return m_fallback ? m_fallback->palette(type) : QPlatformTheme::palette(type);
    }
    const QFont *font(Font type) const override
    {
        return m_fallback ? m_fallback->font(type) : QPlatformTheme::font(type);
    }

private:
    QPlatformTheme *const m_fallback;
};

} // namespace ZTest

#endif
