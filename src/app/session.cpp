#include "app/session.h"

#include "ledger/bill_log.h"

namespace bk {

Session::Session(Ui& face, Clock& clock, RandomSource& random, FileSystem& fs, Text runDirectory,
                 Options options)
    : face_(face), app_(face, clock, random, fs, std::move(runDirectory)), dispatch_(app_) {
    // Failures of the log's worker reach the banker as a message on the GUI thread.
    if (options.billLog) {
        billLog_ = makeBillLogWriter(app_);
        app_.billLog = billLog_.get();
    }
    face_.connect(&dispatch_);
}

Session::~Session() {
    // Settled bills still queued for the log are written before the program ends.
    if (billLog_) billLog_->drain();
    app_.billLog = nullptr;
    billLog_.reset();
    face_.connect(nullptr);
}

}  // namespace bk
