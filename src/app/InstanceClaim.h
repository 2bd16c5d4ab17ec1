// SPDX-License-Identifier: GPL-3.0-or-later
// One running program per settings file: the first start holds the claim
// for as long as it runs, and a later start asks it to bring its window
// to the front instead of running beside it, or (for an installer about to
// replace its files) to close. The system drops the claim with the
// process, so a program that crashed or was killed leaves none.
#pragma once

#include <functional>
#include <string>

// What a later start asks of the holder.
enum class InstanceRequest { Raise, Close };

class InstanceClaim {
  public:
    virtual ~InstanceClaim() = default;

    // True when no other program holds the claim: this one holds it from
    // now on, or no claim can be made at all (Trouble says why). False when
    // another does.
    virtual bool Take() = 0;
    // After a Take that made no claim: why, in a few words; empty otherwise.
    virtual std::string Trouble() const = 0;

    // For a start that found the claim held: asks the holder to bring its
    // window to the front, or to close. Does not wait for it. True when the
    // request reached the holder.
    virtual bool AskHolder(InstanceRequest request) = 0;

    // For the holder: from now on every request runs asked, on a thread of
    // the claim's own, until StopListening, which waits until asked is no
    // longer running. asked must not block.
    virtual void Listen(std::function<void(InstanceRequest)> asked) = 0;
    virtual void StopListening() = 0;
};
