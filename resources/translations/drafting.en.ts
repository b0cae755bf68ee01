<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="sv">
<context>
    <name>Kestrelay</name>
    <message>
        <source>Varm och professionell</source>
        <translation>Warm and professional</translation>
    </message>
    <message>
        <source>Personlig</source>
        <translation>Personal</translation>
    </message>
    <message>
        <source>Kort och rak</source>
        <translation>Short and direct</translation>
    </message>
    <message>
        <source>Formell</source>
        <translation>Formal</translation>
    </message>
    <message>
        <source>Kort</source>
        <translation>Short</translation>
    </message>
    <message>
        <source>Mellan</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>Utförlig</source>
        <translation>Detailed</translation>
    </message>
    <message>
        <source>Den lokala modellen har inte stöd för %@ på den här Macen.</source>
        <translation>The on-device model does not support %@ on this Mac.</translation>
    </message>
    <message>
        <source>Texten bearbetas lokalt på den här Macen utan API-nyckel eller användningsavgift.</source>
        <translation>The text is processed on this Mac, without an API key or usage fee.</translation>
    </message>
    <message>
        <source>Apple Intelligence-funktionerna är tillfälligt avstängda i Kestrelay.</source>
        <translation>Apple Intelligence features are temporarily turned off in Kestrelay.</translation>
    </message>
    <message>
        <source>Skapa utkast kräver macOS 26. Skrivhjälp fungerar fortfarande på kompatibla Macar.</source>
        <translation>Create Draft requires macOS 26. Writing Tools still work on compatible Macs.</translation>
    </message>
    <message>
        <source>Den här Macen kan inte använda Apples lokala språkmodell. Kestrelays vanliga funktioner påverkas inte.</source>
        <translation>This Mac cannot use Apple's on-device language model. Kestrelay's regular features are not affected.</translation>
    </message>
    <message>
        <source>Aktivera Apple Intelligence i Systeminställningar för att använda lokala mejlförslag.</source>
        <translation>Turn on Apple Intelligence in System Settings to use on-device email drafts.</translation>
    </message>
    <message>
        <source>Språkmodellen laddas ned eller görs klar. Försök igen senare.</source>
        <translation>The language model is downloading or getting ready. Try again later.</translation>
    </message>
    <message>
        <source>Beskriv först vad mejlet ska handla om.</source>
        <translation>First describe what the email should be about.</translation>
    </message>
    <message>
        <source>Beskrivningen får innehålla högst 2 000 tecken.</source>
        <translation>The description may contain at most 2,000 characters.</translation>
    </message>
    <message>
        <source>Förslaget blev ofullständigt. Förtydliga beskrivningen och försök igen.</source>
        <translation>The draft was incomplete. Clarify the description and try again.</translation>
    </message>
    <message>
        <source>Förslaget innehöll en okänd eller ändrad variabel och användes därför inte.</source>
        <translation>The draft contained an unknown or altered variable and was therefore not used.</translation>
    </message>
    <message>
        <source>Apple Intelligence kunde inte skapa ett förslag. Försök igen.</source>
        <translation>Apple Intelligence could not create a draft. Try again.</translation>
    </message>
</context>
</TS>
