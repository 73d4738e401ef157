#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

namespace Engine
{

// Multicast notification. Handlers are identified by (object, member function), by free
// function, or by an owner key for lambdas, so removal means exactly that handler.
// Raising is safe while handlers add or remove handlers: a removed handler that has not run
// yet is skipped, an added one runs from the next raise on.
template <class... Args> class Event
{
public:
    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    template <class T> void Add(T* object, void (T::*method)(Args...))
    {
        Push(Key::Member(object, method), [object, method](Args... args) { (object->*method)(args...); });
    }
    template <class T> void Remove(T* object, void (T::*method)(Args...))
    {
        Drop(Key::Member(object, method));
    }

    void Add(void (*function)(Args...))
    {
        Push(Key::Free(function), [function](Args... args) { function(args...); });
    }
    void Remove(void (*function)(Args...)) { Drop(Key::Free(function)); }

    // A lambda or other callable, removed again by the owner key it was added with.
    void Add(const void* owner, std::function<void(Args...)> handler)
    {
        Push(Key::Owner(owner), std::move(handler));
    }
    void RemoveAll(const void* owner)
    {
        for (auto& h : handlers_)
            if (h->alive && h->key.object == owner) h->alive = false;
        Compact();
    }

    void Invoke(Args... args)
    {
        ++raising_;
        const std::size_t count = handlers_.size();
        for (std::size_t i = 0; i < count; ++i)
        {
            std::shared_ptr<Handler> h = handlers_[i];
            if (h->alive) h->call(args...);
        }
        --raising_;
        Compact();
    }

    bool Empty() const
    {
        for (auto& h : handlers_)
            if (h->alive) return false;
        return true;
    }
    int Count() const
    {
        int n = 0;
        for (auto& h : handlers_)
            n += h->alive ? 1 : 0;
        return n;
    }
    void Clear()
    {
        for (auto& h : handlers_)
            h->alive = false;
        Compact();
    }

private:
    struct Key
    {
        const void* object = nullptr;
        std::type_index type = typeid(void);
        unsigned char bytes[2 * sizeof(void*)] = {};

        template <class F> static Key Make(const void* object, F f)
        {
            static_assert(sizeof(F) <= sizeof(bytes));
            Key k{object, typeid(F)};
            std::memcpy(k.bytes, &f, sizeof(F));
            return k;
        }
        template <class T> static Key Member(T* o, void (T::*m)(Args...)) { return Make(o, m); }
        static Key Free(void (*f)(Args...)) { return Make(nullptr, f); }
        static Key Owner(const void* owner) { return Key{owner, typeid(Key)}; }
        bool operator==(const Key& o) const
        {
            return object == o.object && type == o.type && std::memcmp(bytes, o.bytes, sizeof(bytes)) == 0;
        }
    };
    struct Handler
    {
        Key key;
        std::function<void(Args...)> call;
        bool alive = true;
    };

    void Push(Key key, std::function<void(Args...)> call)
    {
        handlers_.push_back(std::make_shared<Handler>(Handler{key, std::move(call)}));
    }
    // Like a multicast delegate: removes the most recently added matching handler.
    void Drop(const Key& key)
    {
        for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it)
            if ((*it)->alive && (*it)->key == key)
            {
                (*it)->alive = false;
                break;
            }
        Compact();
    }
    void Compact()
    {
        if (raising_ > 0) return;
        std::erase_if(handlers_, [](const std::shared_ptr<Handler>& h) { return !h->alive; });
    }

    std::vector<std::shared_ptr<Handler>> handlers_;
    int raising_ = 0;
};

} // namespace Engine
