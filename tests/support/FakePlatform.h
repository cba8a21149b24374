// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Test doubles for every outside service, and a Platform made of them. Tests prefer the
// real services where they run here (real folders, real lookups); these stand in where
// the real one would block (message boxes), end the test (process end) or cannot be
// steered (screen, timers, printers).

#include "services/Services.h"
#include "services/RealFileSystem.h"

#include <QHash>
#include <QList>
#include <QSet>

#include <deque>
#include <functional>
#include <vector>

namespace testing {

// Ends nothing by itself: runToTheEnd (ProgramEnd.h) runs the code under test in a child
// process and sets atEnd there, which ends the child for real. Outside of it an end is a
// fault of the test.
class FakeProcess final : public platform::ProcessControl {
public:
    std::function<void(int exitCode)> atEnd;
    [[noreturn]] void endNow(int exitCode) override {
        if (atEnd) atEnd(exitCode);
        qFatal("the program ended (code %d) outside testing::runToTheEnd", exitCode);
    }
};

// Real file system, except for folders a test declares unreadable.
class FakeFileSystem final : public platform::FileSystem {
public:
    QSet<QString> unreadable;  // paths (folder roots) that fail every test below them
    bool isFile(const QString& path) const override { return !blocked(path) && m_real.isFile(path); }
    bool isDir(const QString& path) const override { return !blocked(path) && m_real.isDir(path); }
    std::optional<QStringList> entries(const QString& dir) const override {
        if (blocked(dir)) return std::nullopt;
        return m_real.entries(dir);
    }
    std::optional<QStringList> entriesNamed(const QString& dir, const QString& wanted) const override {
        if (blocked(dir)) return std::nullopt;
        return m_real.entriesNamed(dir, wanted);
    }
    std::optional<QString> realPath(const QString& path) const override {
        if (blocked(path)) return std::nullopt;
        return m_real.realPath(path);
    }

private:
    bool blocked(const QString& path) const {
        for (const QString& root : unreadable)
            if (path == root || path.startsWith(root + QLatin1Char('/'))) return true;
        return false;
    }
    platform::RealFileSystem m_real;
};

class FakeDrives final : public platform::DriveRoots {
public:
    QStringList roots;
    QStringList cdRoots() const override { return roots; }
    bool insertImage(const QString& image) override {
        if (roots.size() >= 2) return false;
        roots.append(image);
        return true;
    }
};

class FakeAssociations final : public platform::AssociationLookup {
public:
    // document file name suffix (".zip", ".txt", ...) -> program; documents that do
    // not exist give empty, like the real lookup.
    QHash<QString, QString> bySuffix;
    mutable QStringList asked;  // "document|directory" of every call
    QString findExecutable(const QString& document, const QString& directory) const override;
};

class FakePrograms final : public platform::ProgramStarter {
public:
    struct Start {
        QString program;
        QStringList arguments;
    };
    QList<Start> starts;    // every attempt, in order
    QSet<QString> failing;  // programs whose start fails
    platform::StartResult start(const QString& program, const QStringList& arguments) override {
        starts.append({program, arguments});
        if (program.isEmpty() || failing.contains(program)) return {false, QStringLiteral("cannot start")};
        return {true, {}};
    }
};

class FakePrinters final : public platform::Printers {
public:
    std::optional<QStringList> names = QStringList{QStringLiteral("TestPrinter")};
    QList<QImage> printed;
    std::optional<QStringList> printerNames() const override { return names; }
    bool print(const QImage& image, QString*) override {
        printed.append(image);
        return true;
    }
};

class FakeMessageBoxes final : public platform::MessageBoxes {
public:
    struct Shown {
        QString message;
        int style;
        QString title;
    };
    QList<Shown> shown;
    std::deque<int> answers;          // scripted answers; box::No when none is left
    std::function<void()> whileOpen;  // runs while the box "is open" (timer ticks, ...)
    int show(const QString& message, int style, const QString& title) override {
        shown.append({message, style, title});
        if (whileOpen) whileOpen();
        if (answers.empty()) return platform::box::No;
        int a = answers.front();
        answers.pop_front();
        return a;
    }
};

class FakeClipboard final : public platform::Clipboard {
public:
    std::optional<QString> text;  // nullopt: cleared / empty
    int clears = 0;
    void clear() override {
        ++clears;
        text.reset();
    }
    void setText(const QString& t) override { text = t; }
};

class FakeScreen final : public platform::ScreenMetrics {
public:
    platform::ScreenInfo info{768, 1024, 1.0};
    platform::ScreenInfo screen() const override { return info; }
};

class ManualTimer final : public platform::Timer {
public:
    void setInterval(int ms) override {
        m_interval = ms;
        m_elapsed = 0;
        ++restarts;
    }
    int interval() const override { return m_interval; }
    void onTick(std::function<void()> h) override { m_handler = std::move(h); }
    bool running() const { return m_interval != 0; }
    // Fires one tick when the timer runs; returns whether it did.
    bool fire() {
        if (!m_interval || !m_handler) return false;
        m_handler();
        return true;
    }
    int restarts = 0;

    // One millisecond of the test's clock: ticks when the interval has run out since it
    // was last set (or since the last tick).
    void advanceOneMs() {
        if (!m_interval || ++m_elapsed < m_interval) return;
        m_elapsed = 0;
        if (m_handler) m_handler();
    }

private:
    int m_interval = 0;
    int m_elapsed = 0;
    std::function<void()> m_handler;
};

class ManualTimers final : public platform::TimerFactory {
public:
    QHash<QString, ManualTimer*> byName;  // last timer created under each name
    std::unique_ptr<platform::Timer> create(const QString& name) override {
        auto t = std::make_unique<ManualTimer>();
        byName[name] = t.get();
        return t;
    }
    ManualTimer& operator[](const QString& name) const { return *byName.value(name); }
    // Lets `ms` milliseconds pass on every timer, one millisecond at a time, so timers
    // tick in the order their times run out.
    void advance(int ms) {
        for (int t = 0; t < ms; ++t)
            for (ManualTimer* timer : byName.values()) timer->advanceOneMs();  // a tick may add timers
    }
};

// Controllers whose buttons the test presses: each press runs the handlers once (the real
// service's repeat on hold is its own test's).
class FakeGameControllers final : public platform::GameControllers {
public:
    int plugged = 0;
    void onAction(std::function<void(platform::PadAction)> handler) override {
        m_handlers.push_back(std::move(handler));
    }
    int connectedCount() const override { return plugged; }
    void press(platform::PadAction action) {
        const auto handlers = m_handlers;
        for (const auto& h : handlers) h(action);
    }

private:
    std::vector<std::function<void(platform::PadAction)>> m_handlers;
};

// A whole world of doubles: `testing::FakeWorld w;` then `w.platform`.
struct FakeWorld {
    FakeFileSystem fileSystem;
    FakeDrives drives;
    FakeAssociations associations;
    FakePrograms programs;
    FakeProcess process;
    FakePrinters printers;
    FakeMessageBoxes messageBoxes;
    FakeClipboard clipboard;
    FakeScreen screen;
    ManualTimers timers;
    FakeGameControllers controllers;
    platform::Platform platform{fileSystem,   drives,    associations, programs, process,    printers,
                                messageBoxes, clipboard, screen,       timers,   controllers};
};

}  // namespace testing
