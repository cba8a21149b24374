// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The parts of the program every world of the form tests has: the doubles of FakeWorld
// (some of them replaced by real services when a test asks), the program-wide state, a
// catalog with the real query engine, and the context the forms are made with. The
// worlds of the areas add the frame and what their tests need.

#include "model/catalog/QueryEngine.h"
#include "model/state/Context.h"
#include "tests/support/FakePlatform.h"

namespace testing {

// Services that take the place of a world's doubles; null keeps the double. They must be
// made before the world and outlive it.
struct Replacements {
    platform::DriveRoots* drives = nullptr;
    platform::AssociationLookup* associations = nullptr;
    platform::ProgramStarter* programs = nullptr;
    platform::Printers* printers = nullptr;
    platform::MessageBoxes* messageBoxes = nullptr;
    platform::TimerFactory* timers = nullptr;
    platform::GameControllers* controllers = nullptr;
    catalog::QueryRunner* queries = nullptr;
};

// A query runner that refuses one query text and hands every other to `real` (set once
// the world that owns the real engine is made).
class RefusingQueries final : public catalog::QueryRunner {
public:
    explicit RefusingQueries(QString refused) : m_refused(std::move(refused)) {}
    catalog::QueryRunner* real = nullptr;
    catalog::QueryResult run(const QString& sql) override {
        if (sql == m_refused) return {false, {}, QStringLiteral("refused by the test")};
        return real->run(sql);
    }

private:
    QString m_refused;
};

struct TestWorld {
    explicit TestWorld(catalog::Catalog items = {}, Replacements replacements = {})
        : platform{fakes.fileSystem,
                   replacements.drives ? *replacements.drives : fakes.drives,
                   replacements.associations ? *replacements.associations : fakes.associations,
                   replacements.programs ? *replacements.programs : fakes.programs,
                   fakes.process,
                   replacements.printers ? *replacements.printers : fakes.printers,
                   replacements.messageBoxes ? *replacements.messageBoxes : fakes.messageBoxes,
                   fakes.clipboard,
                   fakes.screen,
                   replacements.timers ? *replacements.timers : fakes.timers,
                   replacements.controllers ? *replacements.controllers : fakes.controllers},
          catalog(std::move(items)), context{platform, state, catalog,
                                             replacements.queries ? *replacements.queries : queries} {}

    FakeWorld fakes;
    platform::Platform platform;
    shell::AppState state;
    catalog::Catalog catalog;
    catalog::QueryEngine queries{catalog};
    shell::Context context;
};

}  // namespace testing
