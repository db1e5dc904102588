#pragma once
// Starts one ad network.

class IAdsSDK {
public:
    virtual ~IAdsSDK() = default;
    virtual void Init() = 0;
};
