// SPDX-License-Identifier: GPL-3.0-or-later
// Opens that run on threads of their own (see PendingOpen), kept in the
// order they were asked for: each waits, on its own thread, until the open
// queued before it has ended, so that the port opened last is the one that
// stays linked.
#pragma once

#include <functional>
#include <future>
#include <memory>
#include <utility>

class OpenQueue {
  public:
    // open, made to run once every open queued before it has ended. Never
    // waits; called on one thread only.
    template <class T>
    std::function<std::unique_ptr<T>()> Queue(std::function<std::unique_ptr<T>()> open) {
        auto ended = std::make_shared<std::promise<void>>();
        std::shared_future<void> before = std::exchange(last_, ended->get_future().share());
        return [before = std::move(before), ended = std::move(ended), open = std::move(open)] {
            if (before.valid()) {
                before.wait();
            }
            std::unique_ptr<T> result = open();
            ended->set_value();
            return result;
        };
    }

  private:
    std::shared_future<void> last_;
};
