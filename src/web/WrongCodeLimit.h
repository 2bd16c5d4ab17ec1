// SPDX-License-Identifier: GPL-3.0-or-later
// Who may have a pairing code looked at now. Wrong codes are counted per
// client (its address), so that one device's guesses never refuse
// another's: after ClientBurst of them a client has one more looked at per
// ClientRefill. All clients together have one more per GlobalRefill after
// GlobalBurst, which bounds a guesser on many addresses:
//   at most 86400 s / 30 s = 2880 wrong codes a day are looked at, and the
//   code changes after every streak of wrong ones (see Pairing), so each
//   hits with a chance of about 1 in 10^6: 0.3 % for a whole day of
//   guessing from several addresses at once, eight months for an even
//   chance, with the window showing a new code every few minutes all along.
// One client, at half the global refill, can never empty the global bucket.
// At most MaxClients clients are tracked; beyond them the one nearest to
// its full burst is forgotten, which the global bound still covers.
#pragma once

#include <chrono>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>

class WrongCodeLimit {
  public:
    using Clock = std::chrono::steady_clock;

    static constexpr int ClientBurst = 5;
    static constexpr Clock::duration ClientRefill = std::chrono::seconds(60);
    static constexpr int GlobalBurst = 20;
    static constexpr Clock::duration GlobalRefill = std::chrono::seconds(30);
    static constexpr std::size_t MaxClients = 256;

    // Whether a code from the client is looked at now; one that is not is
    // refused unseen.
    bool MayTry(std::string_view client, Clock::time_point now);
    // A code looked at was wrong: it costs the client and everyone one try.
    void Wrong(std::string_view client, Clock::time_point now);

    std::size_t TrackedClients() const { return clients_.size(); }

  private:
    // Tries left of a burst, one more per refill up to the burst; a full
    // bucket starts its refill at the take that follows.
    class Bucket {
      public:
        Bucket(int burst, Clock::duration refill, Clock::time_point now)
            : burst_(burst), refill_(refill), left_(burst), refilled_(now) {}
        int Left(Clock::time_point now) const;
        void Take(Clock::time_point now);

      private:
        int burst_;
        Clock::duration refill_;
        int left_;
        Clock::time_point refilled_;
    };

    Bucket& ClientBucket(std::string_view client, Clock::time_point now);
    void MakeRoom(Clock::time_point now);

    std::map<std::string, Bucket, std::less<>> clients_;
    Bucket global_{GlobalBurst, GlobalRefill, {}};
};
