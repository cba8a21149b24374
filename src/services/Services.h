// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The outside world as the program sees it: one small interface per service, so that a
// test can put a double in place of any of them. The real implementations live in
// services/real (korvalis_services) and widgets/ (those that need Qt Widgets).

#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace platform {

// ---- file system and drives -------------------------------------------------------

class FileSystem {
public:
    virtual ~FileSystem() = default;
    // True when path names an existing regular file that can be looked at.
    virtual bool isFile(const QString& path) const = 0;
    virtual bool isDir(const QString& path) const = 0;
    // Names of the entries of a directory; nullopt when it cannot be read.
    virtual std::optional<QStringList> entries(const QString& dir) const = 0;
    // The path with every symbolic link, "." and ".." resolved; nullopt when it does not
    // exist or cannot be resolved.
    virtual std::optional<QString> realPath(const QString& path) const = 0;
    // The entries of a directory that stand for `wanted` on a case-blind disc
    // (platform::isDiscNameFor); nullopt when it cannot be read.
    virtual std::optional<QStringList> entriesNamed(const QString& dir, const QString& wanted) const;
};

class DriveRoots {
public:
    virtual ~DriveRoots() = default;
    // Root folders of the CD drives, in drive order (only the first two are used).
    virtual QStringList cdRoots() const = 0;
    // Puts a CD image file into the first of the two drives without a disc, as a disc
    // into an empty drive; false when both hold one.
    virtual bool insertImage(const QString& image) = 0;
};

// ---- programs and associations ----------------------------------------------------

class AssociationLookup {
public:
    virtual ~AssociationLookup() = default;
    // Full path of the program that opens `document` (relative documents are taken
    // relative to `directory`, or to the working directory when that is empty).
    // Empty when the document does not exist or nothing is registered; at most 254
    // characters.
    virtual QString findExecutable(const QString& document, const QString& directory) const = 0;
};

struct StartResult {
    bool started = false;
    QString error;  // why not, when !started
};

class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;
    // Starts program with its arguments, detached, never through a shell.
    virtual StartResult start(const QString& program, const QStringList& arguments) = 0;
    // Opens `document` (a file, or a web address) with `program`, the association
    // lookup's answer for it, as the desktop would: where the desktop's application for
    // the document runs that program, through the application's entry (its own
    // arguments, field codes, a terminal); otherwise the document is the program's one
    // argument. Never through a shell.
    virtual StartResult open(const QString& program, const QString& document) { return start(program, {document}); }
};

// Ends the process at once: no further event, timer or unload handler runs.
class ProcessControl {
public:
    virtual ~ProcessControl() = default;
    [[noreturn]] virtual void endNow(int exitCode) = 0;
};

// ---- printing ---------------------------------------------------------------------

class Printers {
public:
    virtual ~Printers() = default;
    // Device names of the system's printers, default printer first; nullopt when the
    // list cannot be read.
    virtual std::optional<QStringList> printerNames() const = 0;
    // Prints the image on the default printer without a dialog.
    virtual bool print(const QImage& image, QString* error) = 0;
};

// ---- dialogs, clipboard, screen ---------------------------------------------------

// Answer codes and style codes as the menus use them.
namespace box {
constexpr int Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7, TryAgain = 10, Continue = 11;
constexpr int YesNoStopDefault2 = 276;              // Yes/No, No default, stop icon
constexpr int CancelTryContinueStopDefault2 = 278;  // Cancel/Try Again/Continue, stop icon
}  // namespace box

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Shows a modal box and returns the answer code (box::Yes, ...).
    virtual int show(const QString& message, int style, const QString& title) = 0;
};

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void clear() = 0;
    virtual void setText(const QString& text) = 0;
};

struct ScreenInfo {
    int heightDevicePixels = 0;  // rows of the whole screen
    int widthDevicePixels = 0;
    double devicePixelRatio = 1;  // 1.25 at 125 % scaling (120 dpi)
};

class ScreenMetrics {
public:
    virtual ~ScreenMetrics() = default;
    virtual ScreenInfo screen() const = 0;
};

// ---- timers -----------------------------------------------------------------------

// A timer with an interval in milliseconds: ticks repeatedly while the interval is not
// 0; setting the interval restarts the count; 0 stops it.
class Timer {
public:
    virtual ~Timer() = default;
    virtual void setInterval(int milliseconds) = 0;
    virtual int interval() const = 0;
    virtual void onTick(std::function<void()> handler) = 0;
};

class TimerFactory {
public:
    virtual ~TimerFactory() = default;
    virtual std::unique_ptr<Timer> create(const QString& name) = 0;
};

// ---- game controllers ---------------------------------------------------------------

// What a game controller asks of the menus: the directions (the D-pad and the left stick),
// the keys of the keyboard it stands for, and the grid's pages.
enum class PadAction {
    Up,
    Down,
    Left,
    Right,
    Accept,    // Enter
    Back,      // Escape
    PageUp,    // the grid (and the visual index) seven rows back
    PageDown,  // ... and on
    First,     // the grid's first row
    Last,      // the grid's last row
};

// The game controllers plugged in, taken up and let go as they come and go. Every handler
// runs when a button goes down, and again while a direction or a page button is held, as
// the keyboard repeats a held key. With no controller plugged in nothing of it runs.
class GameControllers {
public:
    virtual ~GameControllers() = default;
    virtual void onAction(std::function<void(PadAction)> handler) = 0;
    // How many controllers are taken up now.
    virtual int connectedCount() const = 0;
};

// ---- all of them ------------------------------------------------------------------

struct Platform {
    FileSystem& fileSystem;
    DriveRoots& drives;
    AssociationLookup& associations;
    ProgramStarter& programs;
    ProcessControl& process;
    Printers& printers;
    MessageBoxes& messageBoxes;
    Clipboard& clipboard;
    ScreenMetrics& screen;
    TimerFactory& timers;
    GameControllers& controllers;
};

}  // namespace platform
