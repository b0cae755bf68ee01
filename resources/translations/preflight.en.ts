<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="sv">
<context>
    <name>Kestrelay</name>
    <message>
        <source>DNS-kontrollen kunde inte startas.</source>
        <translation>The DNS check could not be started.</translation>
    </message>
    <message>
        <source>DNS-kontrollen kunde inte slutföras.</source>
        <translation>The DNS check could not be completed.</translation>
    </message>
    <message>
        <source>Hittad och ser korrekt ut.</source>
        <translation>Found and looks correct.</translation>
    </message>
    <message>
        <source>Kunde inte kontrolleras: %@</source>
        <translation>Could not be checked: %@</translation>
    </message>
    <message>
        <source>Ingen SPF-post hittades för %@.</source>
        <translation>No SPF record was found for %@.</translation>
    </message>
    <message>
        <source>Ingen DMARC-post hittades för _dmarc.%@.</source>
        <translation>No DMARC record was found for _dmarc.%@.</translation>
    </message>
    <message>
        <source>Avsändardomän</source>
        <translation>Sender domain</translation>
    </message>
    <message>
        <source>Avsändaradressen kunde inte kontrolleras.</source>
        <translation>The sender address could not be checked.</translation>
    </message>
    <message>
        <source>Volym</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>Volym · %@</source>
        <translation>Volume · %@</translation>
    </message>
    <message>
        <source>%lld skickade senaste dygnet, %lld efter denna omgång.</source>
        <translation>%lld sent in the last day, %lld after this round.</translation>
    </message>
    <message>
        <source>%lld mejl inom ett dygn är en tydlig ökning. Dela gärna upp utskicket och börja med engagerade mottagare.</source>
        <translation>%lld emails within a day is a clear increase. Consider splitting the send and starting with engaged recipients.</translation>
    </message>
    <message>
        <source>Domänkontrollen ser bra ut.</source>
        <translation>The domain check looks good.</translation>
    </message>
</context>
</TS>
