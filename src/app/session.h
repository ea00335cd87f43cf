// The program behind a face, wired once for every composition root (the Windows program, the
// scenario runner, the benchmarks, the tests): the program-wide state, the dispatch that runs
// the handlers, the bill-log writer, and the face connected to them. Destroyed in the order
// that lets nothing reach what is already gone: the writer finishes its queue while the state
// its failures report through is still there, and the face is disconnected last.
#pragma once

#include <memory>

#include "app/app.h"
#include "app/dispatch.h"

namespace bk {

class BillLogWriter;

class Session {
  public:
    struct Options {
        // The bill log beside the program; off for tests that look at the ledger alone.
        bool billLog = true;
    };
    // The face must outlive the session; its windows are made by its own owner afterwards.
    Session(Ui& face, Clock& clock, RandomSource& random, FileSystem& fs, Text runDirectory,
            Options options);
    Session(Ui& face, Clock& clock, RandomSource& random, FileSystem& fs, Text runDirectory)
        : Session(face, clock, random, fs, std::move(runDirectory), Options{}) {}
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    App& app() { return app_; }
    const App& app() const { return app_; }
    Dispatch& dispatch() { return dispatch_; }
    // Null when the session has no bill log.
    BillLogWriter* billLog() { return billLog_.get(); }

  private:
    Ui& face_;
    App app_;
    Dispatch dispatch_;
    std::unique_ptr<BillLogWriter> billLog_;
};

}  // namespace bk
