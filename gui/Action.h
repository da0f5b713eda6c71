#pragma once

#include <exception>
#include <functional>

// Runs a user action. A DbError (or any other exception) ends the action and its text
// goes to the error box, as a failed statement would with no handler of its own; the
// program never crashes on it.
namespace Action {

void run(const std::function<void()> &body);

// The error box for a failure that ended an action: a server's refusal in the user's words
// with the server's own below them (ServerErrors), a rule's refusal as it is.
void showError(const std::exception &error);

// For connect(): guarded(this, &FSomething::save) or guarded([this] { ... }).
template<class Object, class Method>
auto guarded(Object *object, Method method)
{
    return [object, method](auto &&...) { run([object, method] { (object->*method)(); }); };
}

template<class Fn>
auto guarded(Fn fn)
{
    return [fn](auto &&...) { run(fn); };
}

}

// The wait cursor for as long as it lives: work the user waits for, ended by a return or
// an exception alike.
class WaitCursor
{
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};
